// Where a screenshot cannot be written, the cause is an error naming the file, and no
// picture claiming to be the screenshot is left behind.
#include <sys/stat.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/png_file.h"
#include "platform/render/render_error.h"
#include "support/scene_fixture.h"

namespace {

namespace fs = std::filesystem;

// A unique_ptr never calls its deleter on null, so a surface that failed to load is simply
// dropped.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The 64 by 48 size is what the read-back test compares with, so change both together.
Surface Picture() {
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ABGR8888));
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 200, 40, 20, 255));
  return surface;
}

// Turns both outcomes into text, so that a case can compare with one string. Only RenderError is
// caught; an exception of another type escapes and fails the test.
std::string WriteError(const std::string& path) {
  Surface picture = Picture();
  try {
    engine::WritePngFile(path, *picture);
  } catch (const engine::RenderError& error) {
    return error.what();
  }
  return "written";
}

// Nothing in the folder but what the case put there.
size_t Entries(const fs::path& folder) {
  // The iterator does not descend, so a folder inside counts as one entry whatever it holds.
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
    ++count;
  return count;
}

TEST(PngFileTest, AWriteThatFailsSaysWhyAndLeavesNoPicture) {
  struct Case {
    const char* name;
    // The path to write to, prepared in the folder.
    std::function<std::string(const fs::path& folder)> target;
    std::string cause;
    // Counts what target itself made, such as the pipe or the folder. A partial picture left by
    // the failed write would raise it by one.
    size_t entriesAfter;
  };
  const Case cases[] = {
      {"full device", [](const fs::path&) { return std::string("/dev/full"); },
       "No space left on device", 0},
      {"pipe nobody reads",
       [](const fs::path& folder) {
         // The expected cause is the system's text for ENXIO, which a non-blocking open for
         // writing gets on a pipe without a reader. A blocking open would wait here for good.
         const fs::path pipe = folder / "shot.png";
         mkfifo(pipe.c_str(), 0600);
         return pipe.string();
       },
       "No such device or address", 1},
      {"folder",
       [](const fs::path& folder) {
         fs::create_directory(folder / "shot.png");
         return (folder / "shot.png").string();
       },
       "it is a folder", 1},
      {"missing folder",
       [](const fs::path& folder) { return (folder / "gone" / "shot.png").string(); },
       "No such file or directory", 0},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so that entries left by one case cannot reach the count of the
    // next.
    testsupport::TempDir folder;
    const std::string path = c.target(folder.Path());
    EXPECT_EQ(WriteError(path), "cannot write screenshot " + path + ": " + c.cause) << c.name;
    EXPECT_EQ(Entries(folder.Path()), c.entriesAfter) << c.name;
  }
}

TEST(PngFileTest, AWrittenPictureReadsBackWhole) {
  testsupport::TempDir folder;
  const fs::path path = folder.Path() / "shot.png";
  ASSERT_EQ(WriteError(path.string()), "written");
  Surface read(IMG_Load(path.c_str()));
  // Must stop the test on a null surface, as the next lines read through it.
  ASSERT_TRUE(read) << IMG_GetError();
  EXPECT_EQ(read->w, 64);
  EXPECT_EQ(read->h, 48);
  EXPECT_EQ(Entries(folder.Path()), 1u);  // no partial file beside it
}

}  // namespace
