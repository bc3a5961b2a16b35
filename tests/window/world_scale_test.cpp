// The world drawn at a lower resolution and scaled up, in a real window: what is drawn where,
// screenshots at full quality, and the automatic choice as frames run late.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/game_object.h"
#include "platform/render/gl.h"
#include "platform/render/screenshot.h"
#include "platform/render/windowed_driver.h"
#include "support/scene_fixture.h"
#include "window/picture.h"

using namespace testsupport;

using namespace engine;

namespace {

// Fills its left half red and its right half blue, and notes what it was given to draw in.
class HalvesPass : public RenderPass {
 public:
  // The string is only referenced, and the test declares it after the driver that takes the
  // passes, so it is destroyed before them. A pass may append to it while drawing but not from its
  // destructor.
  explicit HalvesPass(std::string& steps) : m_Steps(steps) {}
  const char* name() const override { return "halves"; }
  void Draw(RenderContext& context) override {
    m_Steps += "world drawn; ";
    drawnIn = context.viewport;
    const PixelRect& view = context.viewport;
    // glClear ignores the viewport and is confined only by the scissor box, so without this test
    // each clear would fill the whole target and the blue would cover the red.
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x, view.y, view.width / 2, view.height);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The right half takes whatever the halved width leaves over, so an odd width has no uncovered
    // column: 405 splits into 202 and 203.
    glScissor(view.x + view.width / 2, view.y, view.width - view.width / 2, view.height);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Widens the scissor box to the whole view again, since the test stays enabled and later
    // drawing would otherwise be cut to the right half.
    glScissor(view.x, view.y, view.width, view.height);
  }
  PixelRect drawnIn;

 private:
  std::string& m_Steps;
};

// Prepares as the interface does, into a green picture of its own that it leaves bound with
// its own viewport, then draws nothing; notes what it was given and what was bound.
class PreparingPass : public RenderPass {
 public:
  // Makes GL objects, so a context must already be current: the test creates its driver before
  // this pass.
  explicit PreparingPass(std::string& steps) : m_Steps(steps) {
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  ~PreparingPass() override {
    glDeleteFramebuffers(1, &m_Framebuffer);
    glDeleteTextures(1, &m_Texture);
  }
  const char* name() const override { return "preparing"; }
  void Prepare(RenderContext& context) override {
    m_Steps += "interface prepared; ";
    preparedIn = context.viewport;
    // This binding and the 16 x 16 viewport and scissor are deliberately not put back. Whoever
    // calls Prepare has to restore its own state before the world is laid over the view, or the
    // halves would miss the window or fill only a corner of it.
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glViewport(0, 0, 16, 16);
    glScissor(0, 0, 16, 16);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void Draw(RenderContext& context) override {
    m_Steps += "interface drawn; ";
    drawnIn = context.viewport;
    // Starts at -1 because 0 is a real answer, the window's own framebuffer; a query that wrote
    // nothing can't then pass for it.
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    boundAtDraw = framebuffer;
  }
  PixelRect preparedIn;
  PixelRect drawnIn;
  GLint boundAtDraw = -1;

 private:
  std::string& m_Steps;
  GLuint m_Texture = 0;
  GLuint m_Framebuffer = 0;
};

// Takes its time every frame, as a weak machine would.
class SlowFrames : public Behaviour {
 public:
  // At least 40 ms a frame holds the loop to 25 frames a second or fewer.
  void Update() override { std::this_thread::sleep_for(std::chrono::milliseconds(40)); }
};

// Strict enough that a blend at the seam, such as half red and half blue, counts as neither
// colour.
bool Red(Picture::Rgb p) {
  return p.r > 0.9f && p.g < 0.1f && p.b < 0.1f;
}
bool Blue(Picture::Rgb p) {
  return p.b > 0.9f && p.r < 0.1f && p.g < 0.1f;
}

// Read as binary so the bytes compare exactly. A file that can't be opened gives an empty string,
// which the caller has to rule out.
std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace

TEST(WorldScaleTest, TheWorldIsDrawnSmallerAndLaidOverTheWholeView) {
  testsupport::SceneFixture world;
  WindowedDriver driver;
  std::string steps;
  auto halves = std::make_unique<HalvesPass>(steps);
  auto interface = std::make_unique<PreparingPass>(steps);
  // Taken before the pointers are moved away; the move hands over ownership but leaves the passes
  // where they are, so these references stay good while the renderer keeps them.
  HalvesPass& worldPass = *halves;
  PreparingPass& interfacePass = *interface;
  driver.renderer().SetPass(RenderSlot::World, std::move(halves));
  driver.renderer().SetPass(RenderSlot::Interface, std::move(interface));
  const PixelRect view = driver.gameViewport();
  // The sizes in the cases are worked out from a 540 x 960 view: at 75 percent, 540 * 0.75 = 405
  // and 960 * 0.75 = 720.
  ASSERT_EQ(view.width, 540);

  struct Case {
    int percent;
    int worldWidth, worldHeight;
  };
  for (const Case& c : {Case{100, 540, 960}, Case{75, 405, 720}, Case{50, 270, 480}}) {
    SCOPED_TRACE(c.percent);
    steps.clear();
    driver.renderer().Render(driver.drawableWidth(), driver.drawableHeight(), c.percent);
    // The interface is prepared while the world is rasterised, and drawn over it after.
    EXPECT_EQ(steps, "world drawn; interface prepared; interface drawn; ");
    EXPECT_EQ(worldPass.drawnIn.width, c.worldWidth);
    EXPECT_EQ(worldPass.drawnIn.height, c.worldHeight);
    EXPECT_EQ(interfacePass.preparedIn.width, view.width);
    EXPECT_EQ(interfacePass.drawnIn.width, view.width) << "the interface is drawn at full size";
    EXPECT_EQ(interfacePass.drawnIn.height, view.height);
    EXPECT_EQ(interfacePass.boundAtDraw, 0) << "the interface is drawn into the window";
    testsupport::TempDir dir;
    const std::string path = dir.File("frame.png");
    SaveScreenshot(path, driver.renderer().viewport());
    // The halves meet in the middle of the view, whatever the world was drawn at.
    const Picture picture = Picture::Load(path);
    // The samples keep clear of the seam because scaling can shift or blur it. At 75 percent the
    // world splits at column 202 of 405, which lands near 269.3 in the view instead of 270, and at
    // 50 percent one world pixel covers two of the view's. The outer rows and columns show that
    // the picture reaches the edges.
    for (int y : {2, view.height / 2, view.height - 3}) {
      EXPECT_TRUE(Red(picture.At(2, y))) << "left edge, row " << y;
      EXPECT_TRUE(Red(picture.At(view.width / 2 - 4, y))) << "left of the middle, row " << y;
      EXPECT_TRUE(Blue(picture.At(view.width / 2 + 4, y))) << "right of the middle, row " << y;
      EXPECT_TRUE(Blue(picture.At(view.width - 3, y))) << "right edge, row " << y;
    }
  }
}

TEST(WorldScaleTest, ScreenshotsAreTakenAtFullScale) {
  testsupport::TempDir dir;
  std::string pictures[2];
  const char* scales[2] = {"100", "50"};
  for (int run = 0; run < 2; ++run) {
    const std::string path = dir.File(std::string("fight") + scales[run] + ".png");
    // Both runs share the seed and frame count, so the scale is the only setting meant to differ.
    // Each has its own save directory, so nothing saved by the first run can change the second.
    const std::string command = std::string(LT_PROGRAM) + " --data-dir " LT_SOURCE_DIR "/data" +
                                " --frames 40 --seed 4 --world-scale " + scales[run] +
                                " --screenshot " + path + " --save-dir " +
                                dir.File(std::string("save") + scales[run]) + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    pictures[run] = FileText(path);
  }
  // Two unreadable files would both be empty and compare equal, so emptiness is ruled out first.
  ASSERT_FALSE(pictures[0].empty());
  // Compared inside EXPECT_TRUE so that a failure doesn't print the raw bytes of both pictures.
  EXPECT_TRUE(pictures[0] == pictures[1]) << "the picture at world scale 50 is not the full one";
}

TEST(WorldScaleTest, TheAutomaticScaleFallsWhileFramesRunLateUnlessOneIsGiven) {
  struct Case {
    std::optional<int> given;
    bool falls;
  };
  for (const Case& c : {Case{std::nullopt, true}, Case{100, false}, Case{75, false}}) {
    // The automatic case shows as 0 in the trace.
    SCOPED_TRACE(c.given.value_or(0));
    testsupport::SceneFixture world;
    world.Create("Slow")->AddComponent<SlowFrames>();
    WindowOptions options;
    options.worldScalePercent = c.given;
    WindowedDriver driver(options);
    driver.UseFixedStep();
    for (int frame = 0; frame < AutomaticWorldScale::kFramesJudged + 2; ++frame)
      driver.RunFrame();
    // The automatic case asks only for some drop, not a particular scale. Both cases that don't
    // fall carry a value, so reading it in the other branch is sound.
    if (c.falls)
      EXPECT_LT(driver.worldScalePercent(), kFullWorldScalePercent);
    else
      EXPECT_EQ(driver.worldScalePercent(), *c.given);
  }
}
