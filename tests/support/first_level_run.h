#pragma once

#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "app/autoplay_player.h"
#include "app/game_session.h"
#include "platform/loop/frame_loop.h"
#include "support/scene_fixture.h"

namespace testsupport {

// The first level of the save in `save`, played headless and seeded by the built-in player
// in this process. `started` runs once the game is up, `afterFrame` after every frame and
// `ended` just before the game shuts down.
inline void PlayFirstLevel(const TempDir& save, std::uint32_t seed,
                           const std::function<void()>& started,
                           const std::function<void()>& afterFrame,
                           const std::function<void()>& ended) {
  app::RunOptions options;
  options.headless = true;
  options.seed = seed;
  options.saveDir = save.Path().string();
  options.dataDir = DataDir().string();
  ASSERT_FALSE(app::StartGame(options));
  started();
  engine::HeadlessDriver driver;
  app::AutoplayPlayer player(1);
  while (player.AfterFrame() && !player.IsStuck()) {
    driver.RunFrames(1);
    afterFrame();
  }
  EXPECT_EQ(player.report().attempts.size(), 1u);
  ended();
  app::StopGame();
}

}  // namespace testsupport
