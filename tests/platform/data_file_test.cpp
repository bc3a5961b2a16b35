/*
 * Checks the message a DataError carries when a data file is a folder, is missing or may not be
 * read. Each test writes into a temporary folder, then Problem makes that folder the asset root,
 * loads one path and returns the error's text, or the word loaded if nothing was thrown. The asset
 * root is shared static state, so the fixture's destructor sets it back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

// What a data file that cannot be read is reported as: the real cause, once.
class DataFileTest : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so the root stops naming the temporary folder
  // while dir still exists.
  ~DataFileTest() override { AssetDatabase::SetRoot(testsupport::DataDir()); }
  void Write(const std::string& path, const std::string& text) {
    std::ofstream(dir.Path() / path) << text;
  }
  std::string Problem(const std::string& path) {
    AssetDatabase::SetRoot(dir.Path());
    try {
      AssetDatabase::Load(path);
    } catch (const DataError& error) {
      return error.what();
    }
    return "loaded";
  }
  testsupport::SceneFixture world;
  testsupport::TempDir dir;
};

TEST_F(DataFileTest, AFolderWhereAFileShouldBeIsNamedAsAFolder) {
  std::filesystem::create_directory(dir.Path() / "folder.json");
  Write("holder.json",
        R"({"type": "Template", "root": {"children": [{"template": "folder.json"}]}})");
  const std::string expected =
      "folder.json: /: expected a file, found a folder in " + dir.Path().string();
  EXPECT_EQ(Problem("folder.json"), expected);
  EXPECT_EQ(Problem("holder.json"), expected);  // a reference to it, not a missing file
}

TEST_F(DataFileTest, AMissingFileIsNamedAsMissing) {
  Write("holder.json",
        R"({"type": "Template", "root": {"children": [{"template": "gone.json"}]}})");
  // The message names the file referred to, not holder.json, which was the one asked for.
  EXPECT_EQ(Problem("holder.json"), "gone.json: /: file not found in " + dir.Path().string());
}

TEST_F(DataFileTest, AFileThatMayNotBeReadSaysWhy) {
  if (geteuid() == 0)
    GTEST_SKIP() << "read permission does not bind the superuser";
  Write("locked.json", R"({"type": "Template", "root": {}})");
  // This must follow the write, since the file could not be opened for writing afterwards.
  std::filesystem::permissions(dir.Path() / "locked.json", std::filesystem::perms::none);
  EXPECT_EQ(Problem("locked.json"), "locked.json: /: cannot read the file in " +
                                        dir.Path().string() + ": Permission denied");
}

}  // namespace
