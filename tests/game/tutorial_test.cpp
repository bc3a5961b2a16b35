/*
 * Plays the gem and the coin tutorial in the loaded game, up to the purchases that end them. The
 * tests let time pass, tap whichever upgrade button takes a tap, and then look at the phase, the
 * panel, the counters lent to it and the saved progress. Preferences decide which tutorial runs:
 * with none set the gem tutorial opens on the main menu, and with its key set the coin tutorial
 * opens in the level. The coin tutorial stops game time, so waiting across that point has to be
 * counted in frames.
 */
#include <gtest/gtest.h>

#include "game/base/fsm_manager.h"
#include "game/base/save_manager.h"
#include "game/economy/currency_view.h"
#include "game/economy/incremental_button.h"
#include "game/economy/incremental_manager.h"
#include "game/economy/incremental_view.h"
#include "game/screens/main_menu_view.h"
#include "game_stage.h"
#include "platform/loop/time.h"
#include "upgrade_record.h"

using namespace game;

namespace {

// The two first-run tutorials, in the real game scene.
class TutorialTest : public ::testing::Test {
 protected:
  static IncrementalView* Panel() { return IncrementalView::Instance(); }
  static CurrencyView* Counters() { return CurrencyView::Instance(); }
  static IncrementalData& Record(const std::string& key) { return testsupport::UpgradeRecord(key); }
  // Looks at the step the record stands at now, so it has to be asked again after each purchase.
  static bool Buyable(const std::string& key) {
    return Record(key).IsBuyable(Record(key).GetStep());
  }
  // The first button that takes a tap, or -1.
  static int TappableButton() {
    const auto& buttons = Panel()->Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i]->m_Button->IsInteractable())
        return static_cast<int>(i);
    }
    return -1;
  }
  static GamePhase Phase() { return FSMManager::Instance()->CurrentPhase(); }

  testsupport::GameStage stage;
};

// Counts how often the main menu announces itself. The event is given an object and a method, and
// the same pair is needed to take the counter off again.
struct ShowCounter {
  int shows = 0;
  void OnShow() { ++shows; }
};

TEST_F(TutorialTest, TheGemTutorialReplacesTheMainMenuAndItsLastPossiblePurchaseStartsTheLevel) {
  ShowCounter mainMenu;
  // Added before the game loads, so that a show during loading would be counted too.
  MainMenuView::OnShow.Add(&mainMenu, &ShowCounter::OnShow);
  stage.LoadGame();
  stage.world.Step();
  EXPECT_TRUE(IncrementalManager::Instance()->IsHCTutoDisplayed());
  EXPECT_TRUE(Counters()->IsVisible());
  EXPECT_FALSE(Panel()->IsVisible());

  // The panel is still down after 0.9 s and up 0.15 s later, which places its opening at about one
  // second.
  stage.world.RunGameSeconds(0.9f);
  EXPECT_FALSE(Panel()->IsVisible());
  stage.world.RunGameSeconds(0.15f);
  EXPECT_TRUE(Panel()->IsVisible());
  EXPECT_TRUE(Panel()->m_TutoContainer->activeSelf());
  EXPECT_TRUE(Panel()->m_GemTuto->activeSelf());
  EXPECT_FALSE(Panel()->m_CoinTuto->activeSelf());
  // Lent to the panel, after its overlay, so drawn above it; the coin counter stays.
  EXPECT_EQ(Counters()->m_HCContainer->parent(), Panel()->transform());
  EXPECT_GT(Counters()->m_HCContainer->GetSiblingIndex(),
            Panel()->m_TutoContainer->transform()->GetSiblingIndex());
  EXPECT_EQ(Counters()->m_SCContainer->parent(), Counters()->transform());

  stage.world.RunGameSeconds(0.4f);
  // Buys until the level starts. The limit of 40 ends the loop if the tutorial never does, and the
  // phase check after it then fails.
  for (int purchase = 0; purchase < 40 && Phase() == GamePhase::MAIN_MENU; ++purchase) {
    // Looked up anew in each round, because a purchase can leave the button used before without a
    // next step to buy.
    const int button = TappableButton();
    ASSERT_GE(button, 0) << "the tutorial goes on with nothing to buy";
    Panel()->Buttons()[button]->m_Button->Click();
    // The tutorial lasts while either gem upgrade can still be bought. The purchase that leaves
    // neither has to end it within the click, as no frame runs before the checks.
    const bool goesOn = Buyable("HC_Dino") || Buyable("HC_Archer");
    EXPECT_EQ(Phase() == GamePhase::MAIN_MENU, goesOn);
    EXPECT_EQ(IncrementalManager::Instance()->IsHCTutoDisplayed(), goesOn);
  }
  ASSERT_EQ(Phase(), GamePhase::GAME);
  EXPECT_TRUE(SaveManager::Instance()->IsHCTutoDone());
  EXPECT_FALSE(Panel()->m_TutoContainer->activeSelf());
  EXPECT_FALSE(Panel()->m_GemTuto->activeSelf());
  EXPECT_EQ(Counters()->m_HCContainer->parent(), Counters()->transform());
  // Having the old parent back is not enough: the place among the siblings decides what is drawn
  // above what.
  EXPECT_EQ(Counters()->m_HCContainer->GetSiblingIndex(), Counters()->m_HCSiblingIndex);
  // The coin tutorial stops game time a second into the level; frames still run.
  stage.world.Step(120);
  EXPECT_EQ(mainMenu.shows, 0);
  // The event is static and outlives the test, so the local counter is taken off it before it goes
  // out of scope.
  MainMenuView::OnShow.Remove(&mainMenu, &ShowCounter::OnShow);
}

TEST_F(TutorialTest, TheCoinTutorialStopsGameTimeUntilTheFirstPurchase) {
  // Marks the gem tutorial as done before loading, which leaves the coin tutorial as the next one
  // due.
  engine::Preferences::SetInt(SaveManager::c_HardCurrencyTutoKey, 1);
  stage.LoadGame();
  stage.world.Step();
  // The level run gives the first run its tutorial coins on the main menu.
  SaveManager::Instance()->ClearSoftCurrency();
  stage.world.RunGameSeconds(0.5f);
  FSMManager::Instance()->ChangePhase(GamePhase::GAME);
  // The tutorial counts as displayed as soon as the level is entered, while the panel gets its
  // buttons later, together with the stop of game time.
  EXPECT_TRUE(IncrementalManager::Instance()->IsSCTutoDisplayed());
  EXPECT_TRUE(Panel()->Buttons().empty());

  stage.world.RunGameSeconds(0.9f);
  EXPECT_EQ(engine::Time::timeScale, 1);
  // Game time stops here, so count frames rather than seconds.
  ASSERT_TRUE(stage.world.driver.RunUntil([] { return engine::Time::timeScale == 0; }, 12));
  EXPECT_EQ(Panel()->Buttons().size(), IncrementalManager::Instance()->SCIncrementals().size());
  EXPECT_TRUE(Panel()->m_CoinTuto->activeSelf());
  EXPECT_TRUE(Panel()->m_TutoContainer->activeSelf());
  EXPECT_EQ(Counters()->m_SCContainer->parent(), Panel()->transform());

  const float frozenAt = engine::Time::time;
  stage.world.Step(30);
  // Exact equality is right here, since a time scale of zero adds nothing to the clock however
  // many frames run.
  EXPECT_EQ(engine::Time::time, frozenAt);
  const int button = TappableButton();
  ASSERT_GE(button, 0) << "the tutorial coins buy nothing";
  Panel()->Buttons()[button]->m_Button->Click();
  // The click itself brings the time scale back, before another frame runs. The step at the end
  // then shows that the clock moves again.
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_TRUE(SaveManager::Instance()->IsSCTutoDone());
  EXPECT_FALSE(IncrementalManager::Instance()->IsSCTutoDisplayed());
  EXPECT_FALSE(Panel()->m_CoinTuto->activeSelf());
  EXPECT_FALSE(Panel()->m_TutoContainer->activeSelf());
  EXPECT_EQ(Counters()->m_SCContainer->parent(), Counters()->transform());
  EXPECT_EQ(Counters()->m_SCContainer->GetSiblingIndex(), Counters()->m_SCSiblingIndex);
  stage.world.Step();
  EXPECT_GT(engine::Time::time, frozenAt);
}

TEST_F(TutorialTest, WhileTheGemTutorialRunsOnlyPurchasesRefreshThePanel) {
  stage.LoadGame();
  // Long enough for the panel to have opened and filled its buttons, which takes about a second.
  stage.world.RunGameSeconds(1.5f);
  IncrementalButton& first = *Panel()->Buttons().at(0);
  // A text that no upgrade step would write, so a refresh that reached this button would be
  // noticed.
  first.m_StepText->SetText("untouched");
  IncrementalManager::Instance()->Refresh();
  EXPECT_EQ(first.m_StepText->text(), "untouched");
}

}  // namespace
