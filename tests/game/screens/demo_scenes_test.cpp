/*
 * Loads the two demo scenes on their own and checks that each works without the rest of the game:
 * the upgrade panel shows itself, and the start button spins the reel.
 */
#include <gtest/gtest.h>

#include "game/economy/incremental_view.h"
#include "game/screens/bonus_scrolling.h"
#include "game/screens/demo.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/ui/canvas_group.h"
#include "support/game_stage.h"

namespace {

TEST(DemoScenes, TheUpgradePanelShowsItselfWithTheHardCurrencyUpgrades) {
  testsupport::GameStage stage;
  engine::LogCapture log;
  stage.world.Load("Demo_Incrementals");
  stage.world.RunGameSeconds(1);
  game::IncrementalView& panel = *game::IncrementalView::Instance();
  EXPECT_TRUE(panel.IsVisible());
  EXPECT_EQ(panel.m_Group->alpha(), 1);
  EXPECT_TRUE(panel.m_Group->interactable());
  EXPECT_EQ(panel.Buttons().size(), 2u);
  // A scene that lacks something the panel needs would show up as a logged error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(DemoScenes, TheStartButtonSpinsTheReelAndComesBackWhenItStops) {
  testsupport::GameStage stage;
  engine::LogCapture log;
  stage.world.Load("Demo");
  stage.world.Step();
  auto* demo = stage.world.scene().FindObjectOfType<game::Demo>();
  ASSERT_NE(demo, nullptr);
  const engine::Vector2 onStartButton{540, 700};
  // Press and release are queued in separate frames, so the button sees a full tap through the
  // real input path.
  engine::Input::QueuePointerDown(onStartButton);
  stage.world.Step();
  engine::Input::QueuePointerUp(onStartButton);
  stage.world.Step();
  EXPECT_TRUE(log.Contains("Selected bonus : "));
  EXPECT_FALSE(demo->m_StartButton->interactable());
  EXPECT_FALSE(demo->m_Scrolling->m_Items.empty());
  // The button must come back within 300 frames, 5 seconds.
  EXPECT_TRUE(
      stage.world.driver.RunUntil([demo] { return demo->m_StartButton->interactable(); }, 60 * 5));
}

}  // namespace
