/*
 * Drives the game through its phases and checks which of seven screens are shown, which level they
 * name and where their buttons lead. The fixture writes the saved level, loads the screens and
 * runs one frame; the tests then change phase through the FSM manager and read the screens back as
 * a list of seven flags. Screens and managers are reached through their shared instances, so the
 * stage is loaded before the tests ask for them.
 */
#include <gtest/gtest.h>

#include "game/base/fsm_manager.h"
#include "game/base/save_manager.h"
#include "game/economy/currency_view.h"
#include "game/economy/incremental_view.h"
#include "game/screens/bonus_view.h"
#include "game/screens/failure_view.h"
#include "game/screens/main_menu_view.h"
#include "game/screens/progression_view.h"
#include "game/screens/success_view.h"
#include "platform/core/scene_manager.h"
#include "support/game_stage.h"

using namespace game;

namespace {

// Which screens each phase shows, bound over the screens alone.
class UIBindingTest : public ::testing::Test {
 protected:
  // Both preferences are written before the screens load, so that no tutorial gets in the way and
  // the main menu opens on the wanted level. The frame run afterwards lets the first phase show
  // its screens; before it all seven are still hidden.
  void LoadAtLevel(int level) {
    testsupport::GameStage::SetTutorialsDone();
    engine::Preferences::SetInt(SaveManager::c_LevelSaveKey, level);
    stage.LoadScreens();
    stage.world.Step();
  }
  static void Enter(GamePhase phase) { FSMManager::Instance()->ChangePhase(phase); }

  // The screens' target states, in a fixed order: main menu, panel, counters, in-level,
  // bonus, success, failure.
  static std::vector<bool> Shown() {
    return {MainMenuView::Instance()->IsVisible(), IncrementalView::Instance()->IsVisible(),
            CurrencyView::Instance()->IsVisible(), ProgressionView::Instance()->IsVisible(),
            BonusView::Instance()->IsVisible(),    SuccessView::Instance()->IsVisible(),
            FailureView::Instance()->IsVisible()};
  }

  // GoogleTest builds a new fixture object for each test, so every test starts on a stage of its
  // own.
  testsupport::GameStage stage;
};

// Until the first phase shows some, every screen is see-through and lets taps pass, and no
// tutorial pointer is up.
TEST_F(UIBindingTest, EveryScreenIsCreatedHiddenAndInert) {
  // No frame is run here, since the first one would already let the opening phase show its
  // screens.
  stage.LoadScreens();
  const engine::CanvasGroup* groups[] = {
      MainMenuView::Instance()->m_Group.get(), IncrementalView::Instance()->m_Group.get(),
      CurrencyView::Instance()->m_Group.get(), ProgressionView::Instance()->m_Group.get(),
      BonusView::Instance()->m_Group.get(),    SuccessView::Instance()->m_Group.get(),
      FailureView::Instance()->m_Group.get()};
  for (const engine::CanvasGroup* group : groups) {
    // Stops the test before the checks below would go through a null group.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha(), 0) << group->gameObject()->name();
    EXPECT_FALSE(group->interactable()) << group->gameObject()->name();
    EXPECT_FALSE(group->blocksRaycasts()) << group->gameObject()->name();
  }
  // One false for each entry of Shown(); a screen added there needs a longer list here and in the
  // other tests.
  EXPECT_EQ(Shown(), std::vector<bool>(7, false));
  const IncrementalView& panel = *IncrementalView::Instance();
  EXPECT_FALSE(panel.m_TutoContainer->activeSelf());
  EXPECT_FALSE(panel.m_GemTuto->activeSelf());
  EXPECT_FALSE(panel.m_CoinTuto->activeSelf());
}

// Walks a won level from the main menu to the success screen and compares the whole list after
// each phase, so a screen left up fails as surely as one that is missing. The counters stay up
// throughout, and the bonus screen stays up beside the success screen.
TEST_F(UIBindingTest, EveryPhaseShowsItsScreensAndTheEndScreensNameTheLevelPlayed) {
  LoadAtLevel(3);
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false, false, false, false}));
  EXPECT_EQ(MainMenuView::Instance()->m_LevelText->text(), "LEVEL 3");

  Enter(GamePhase::GAME);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, true, false, false, false}));
  Enter(GamePhase::WAIT_TO_SUCCESS);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false, false, false, false}));
  Enter(GamePhase::BONUS);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false, true, false, false}));
  // The army raises the saved level as the success is entered.
  SaveManager::Instance()->LevelUp();
  Enter(GamePhase::SUCCESS);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false, true, true, false}));
  SuccessView* success = SuccessView::Instance();
  // The saved level is already 4 at this point, so the screen has to name the level just played
  // and not the saved one.
  EXPECT_EQ(success->m_LevelText->text(), "LEVEL 3");
  // Compared as a whole list, so a trigger sent twice on entry would fail too.
  EXPECT_EQ(success->m_PanelAnimator->sentTriggers(), std::vector<std::string>{"Play"});
  EXPECT_EQ(success->m_ButtonAnimator->sentTriggers(), std::vector<std::string>{"Play"});
}

// LevelUp is not called on the way to a defeat, so the level played and the level saved are both
// 3.
TEST_F(UIBindingTest, ADefeatShowsTheFailureScreenWithTheSameLevel) {
  LoadAtLevel(3);
  Enter(GamePhase::GAME);
  Enter(GamePhase::WAIT_TO_FAILURE);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false, false, false, false}));
  Enter(GamePhase::FAILURE);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false, false, false, true}));
  FailureView* failure = FailureView::Instance();
  EXPECT_EQ(failure->m_LevelText->text(), "LEVEL 3");
  EXPECT_EQ(failure->m_PanelAnimator->sentTriggers(), std::vector<std::string>{"Play"});
}

TEST_F(UIBindingTest, ThePlayButtonStartsTheLevel) {
  LoadAtLevel(1);
  stage.world.RunGameSeconds(0.5f);
  MainMenuView* menu = MainMenuView::Instance();
  engine::Button* play =
      menu->transform()->Find("PlayButton")->gameObject()->GetComponent<engine::Button>();
  ASSERT_NE(play, nullptr);
  play->Click();
  // Read straight after the click with no frame in between, so the button has to change the phase
  // within the click itself.
  EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::GAME);
}

// The saved level goes from 3 to 4 before the success screen opens, and the reloaded main menu
// must show the 4.
TEST_F(UIBindingTest, ContinuingAfterASuccessReloadsTheGameAtTheRaisedLevel) {
  LoadAtLevel(3);
  Enter(GamePhase::GAME);
  Enter(GamePhase::WAIT_TO_SUCCESS);
  Enter(GamePhase::BONUS);
  SaveManager::Instance()->LevelUp();
  Enter(GamePhase::SUCCESS);
  stage.world.RunGameSeconds(0.5f);
  engine::Button* next = SuccessView::Instance()
                             ->transform()
                             ->Find("ContinueButton")
                             ->gameObject()
                             ->GetComponent<engine::Button>();
  next->Click();
  // Two frames are allowed for the reload. The screens are asked for again afterwards, because a
  // pointer taken earlier belongs to the scene that was replaced.
  stage.world.Step(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
  EXPECT_EQ(MainMenuView::Instance()->m_LevelText->text(), "LEVEL 4");
  EXPECT_EQ(SuccessView::Instance()->IsVisible(), false);
}

TEST_F(UIBindingTest, ContinuingAfterADefeatReplaysTheSameLevel) {
  LoadAtLevel(3);
  Enter(GamePhase::GAME);
  Enter(GamePhase::WAIT_TO_FAILURE);
  Enter(GamePhase::FAILURE);
  stage.world.RunGameSeconds(0.5f);
  // Calls the handler itself, so which button leads to it plays no part in this check.
  FailureView::Instance()->OnContinueButton();
  stage.world.Step(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
  EXPECT_EQ(MainMenuView::Instance()->m_LevelText->text(), "LEVEL 3");
}

}  // namespace
