// F11 in the real window: SDL's key, the driver's toggle, the size the game lays out for.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/render/game_viewport.h"
#include "platform/render/windowed_driver.h"
#include "window/window_script.h"

using namespace testsupport;

using namespace engine;

namespace {

// What the driver reports at one stage: its drawable size and the part of it given to the game.
struct Sizes {
  int width;
  int height;
  PixelRect view;
};

}  // namespace

TEST(FullscreenKeyTest, F11FillsTheScreenAndF11AgainGivesTheWindowBack) {
  const WindowOptions options = ScriptedWindow("Fullscreen test");
  WindowedDriver driver(options);
  // The sizes when each stage began, each stage a moment after its key press.
  std::map<std::string, Sizes> stages;
  // Each echo starts a stage, and the callback notes the sizes at that moment. The half second
  // after a key press lets the window change before the next echo. The middle stage carries the
  // display's size in its own name, as in "fullscreen 1920 1080".
  ASSERT_TRUE(RunFramesDuringScript(
      driver, options.title,
      "echo windowed\nsleep 0.2\nxdotool key F11 sleep 0.5\n"
      "echo fullscreen $(xdotool getdisplaygeometry)\nsleep 0.2\nxdotool key F11 sleep 0.5\n"
      "echo restored\nsleep 0.2",
      [&](const std::string& stage) {
        stages.emplace(
            stage, Sizes{driver.drawableWidth(), driver.drawableHeight(), driver.gameViewport()});
      }));

  int screenWidth = 0;
  int screenHeight = 0;
  const Sizes* fullscreen = nullptr;
  for (const auto& [stage, sizes] : stages) {
    // Only the middle stage yields two numbers; the other names fail at the first letter and leave
    // the screen size alone.
    if (std::sscanf(stage.c_str(), "fullscreen %d %d", &screenWidth, &screenHeight) == 2)
      fullscreen = &sizes;
  }
  // Must hold before the checks below: they dereference the pointer, and indexing the map with an
  // absent stage would add an entry of zeros.
  ASSERT_TRUE(fullscreen && stages.count("windowed") && stages.count("restored"));
  // The expected view is worked out from the size xdotool reported, not from the driver's own.
  const PixelRect letterbox = GameViewport(screenWidth, screenHeight);
  EXPECT_EQ(fullscreen->width, screenWidth);
  EXPECT_EQ(fullscreen->height, screenHeight);
  EXPECT_EQ(fullscreen->view.x, letterbox.x);
  EXPECT_EQ(fullscreen->view.y, letterbox.y);
  EXPECT_EQ(fullscreen->view.width, letterbox.width);
  EXPECT_EQ(fullscreen->view.height, letterbox.height);
  for (const char* windowed : {"windowed", "restored"}) {
    EXPECT_EQ(stages[windowed].width, options.width) << windowed;
    EXPECT_EQ(stages[windowed].height, options.height) << windowed;
    EXPECT_EQ(stages[windowed].view.width, options.width) << windowed;
    EXPECT_EQ(stages[windowed].view.height, options.height) << windowed;
  }
}
