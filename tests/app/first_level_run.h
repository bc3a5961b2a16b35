#pragma once

#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "app/autoplay_player.h"
#include "app/game_session.h"
#include "platform/loop/frame_loop.h"
#include "support/scene_fixture.h"

namespace testsupport {

// The first level of the save in `_Save`, played headless and seeded by the built-in player
// in this process. `_Started` runs once the game is up, `_AfterFrame` after every frame and
// `_Ended` just before the game shuts down.
inline void PlayFirstLevel(const TempDir& _Save, std::uint32_t _Seed,
                           const std::function<void()>& _Started,
                           const std::function<void()>& _AfterFrame,
                           const std::function<void()>& _Ended) {
  app::RunOptions options;
  options.headless = true;
  options.seed = _Seed;
  options.saveDir = _Save.Path().string();
  options.dataDir = DataDir().string();
  ASSERT_FALSE(app::StartGame(options));
  _Started();
  engine::HeadlessDriver driver;
  app::AutoplayPlayer player(1);
  while (player.AfterFrame() && !player.IsStuck()) {
    driver.RunFrames(1);
    _AfterFrame();
  }
  EXPECT_EQ(player.report().attempts.size(), 1u);
  _Ended();
  app::StopGame();
}

}  // namespace testsupport
