/*
 * Plays the two first-run upgrade tutorials in the loaded game, the gem one in place of the main
 * menu and the coin one inside a level. A test sets preferences before LoadGame, lets game time
 * run until the panel opens, then clicks the panel's own buttons and checks the phase, the saved
 * flags and which view holds the currency counters. The gem tutorial ends in the GAME phase once
 * neither HC_Dino nor HC_Archer can be bought. The coin tutorial sets the time scale to 0, and the
 * first purchase sets it back to 1.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "game/base/fsm_manager.h"
#include "game/base/save_manager.h"
#include "game/economy/currency_view.h"
#include "game/economy/incremental_button.h"
#include "game/economy/incremental_manager.h"
#include "game/economy/incremental_view.h"
#include "game/screens/main_menu_view.h"
#include "platform/assets/asset_database.h"
#include "platform/loop/time.h"
#include "platform/prefs/preferences.h"
#include "support/game_stage.h"
#include "support/upgrade_record.h"

using namespace game;

namespace {

// The two first-run tutorials, in the real game scene.
class TutorialTest : public ::testing::Test {
 protected:
  static IncrementalView* Panel() { return IncrementalView::Instance(); }
  static CurrencyView* Counters() { return CurrencyView::Instance(); }
  static IncrementalData& Record(const std::string& key) { return testsupport::UpgradeRecord(key); }
  // Reads the step anew on each call, so the answer after a click already counts that purchase.
  static bool Buyable(const std::string& key) {
    return Record(key).IsBuyable(Record(key).GetStep());
  }
  // The first button that takes a tap, or -1.
  static int TappableButton() {
    // Asks the widgets and not the records, so a test clicks what a player could tap. Callers
    // check for -1 before they use the result as an index.
    const auto& buttons = Panel()->Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i]->m_Button->IsInteractable())
        return static_cast<int>(i);
    }
    return -1;
  }
  static GamePhase Phase() { return FSMManager::Instance()->CurrentPhase(); }
  // A gem upgrade as the data ships it, before any game is loaded.
  static const IncrementalData& ShippedRecord(const std::string& key) {
    // Goes to the asset database directly because IncrementalManager's instance is not relied on
    // before LoadGame. An unknown key throws, which fails the test with the key in the message.
    for (const IncrementalData* record :
         engine::AssetDatabase::LoadAll<IncrementalData>(IncrementalManager::c_HCResourcePath)) {
      if (record->m_Key == key)
        return *record;
    }
    throw std::runtime_error("no gem upgrade " + key);
  }
  // The panel's button for a gem upgrade: buttons follow the gem catalogue's order.
  static IncrementalButton& ButtonOf(const std::string& key) {
    // The index in the catalogue is used as the index in the panel, so this holds only while the
    // panel shows the gem upgrades. With fewer buttons than records, at() throws instead of
    // reading past the end.
    const auto& records = IncrementalManager::Instance()->HCIncrementals();
    for (size_t i = 0; i < records.size(); ++i) {
      if (records[i]->m_Key == key)
        return *Panel()->Buttons().at(i);
    }
    throw std::runtime_error("no gem upgrade " + key);
  }

  testsupport::GameStage stage;
};

struct ShowCounter {
  int shows = 0;
  void OnShow() { ++shows; }
};

TEST_F(TutorialTest, TheGemTutorialReplacesTheMainMenuAndItsLastPossiblePurchaseStartsTheLevel) {
  ShowCounter mainMenu;
  // Added before LoadGame, so that a main menu shown during loading is counted too.
  MainMenuView::OnShow.Add(&mainMenu, &ShowCounter::OnShow);
  stage.LoadGame();
  stage.world.Step();
  EXPECT_TRUE(IncrementalManager::Instance()->IsHCTutoDisplayed());
  EXPECT_TRUE(Counters()->IsVisible());
  EXPECT_FALSE(Panel()->IsVisible());

  // The two waits bracket the opening of the panel, about one second in: still hidden after 0.9 s,
  // visible by 1.05 s.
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
  // The phase normally ends the loop. The limit of 40 stops a tutorial that would never finish,
  // and the phase check after the loop then fails.
  for (int purchase = 0; purchase < 40 && Phase() == GamePhase::MAIN_MENU; ++purchase) {
    const int button = TappableButton();
    ASSERT_GE(button, 0) << "the tutorial goes on with nothing to buy";
    Panel()->Buttons()[button]->m_Button->Click();
    // Worked out after the click, from what is left to spend. Comparing it with the phase on each
    // round shows that the tutorial ends neither a purchase early nor a purchase late.
    const bool goesOn = Buyable("HC_Dino") || Buyable("HC_Archer");
    EXPECT_EQ(Phase() == GamePhase::MAIN_MENU, goesOn);
    EXPECT_EQ(IncrementalManager::Instance()->IsHCTutoDisplayed(), goesOn);
  }
  ASSERT_EQ(Phase(), GamePhase::GAME);
  EXPECT_TRUE(SaveManager::Instance()->IsHCTutoDone());
  EXPECT_FALSE(Panel()->m_TutoContainer->activeSelf());
  EXPECT_FALSE(Panel()->m_GemTuto->activeSelf());
  EXPECT_EQ(Counters()->m_HCContainer->parent(), Counters()->transform());
  // The counter must return to its old place among its siblings as well as to its parent, since
  // the sibling order decides what is drawn on top.
  EXPECT_EQ(Counters()->m_HCContainer->GetSiblingIndex(), Counters()->m_HCSiblingIndex);
  // The coin tutorial stops game time a second into the level; frames still run.
  stage.world.Step(120);
  EXPECT_EQ(mainMenu.shows, 0);
  // The event was given the address of a local object, so the listener has to be removed before
  // the test returns.
  MainMenuView::OnShow.Remove(&mainMenu, &ShowCounter::OnShow);
}

struct PurchaseOrder {
  const char* first;  // bought first; the other is still affordable after it
  const char* second;
};

// Googletest finds this through the parameter's namespace and uses it to print the parameter in
// its messages.
void PrintTo(const PurchaseOrder& order, std::ostream* out) {
  *out << order.first << " first";
}

class GemTutorialEndTest : public TutorialTest,
                           public ::testing::WithParamInterface<PurchaseOrder> {};

TEST_P(GemTutorialEndTest, GoesOnWhileEitherUnitIsAffordableAndEndsWhenNeitherIs) {
  const PurchaseOrder& order = GetParam();
  // The first unit bought at a step where its next price is beyond the second's first one,
  // and gems for exactly those two purchases.
  const IncrementalData& first = ShippedRecord(order.first);
  const int secondPrice = ShippedRecord(order.second).GetPrice(0);
  // With made-up prices of 100, 150 and 225 for the first unit and 200 for the second, the loop
  // stops at step 1, because 225 is more than 200. The gems are then 150 + 200 = 350; buying the
  // first leaves 200, enough for the second but not for the first again. The loop relies on the
  // price growing past secondPrice.
  int step = 0;
  while (first.GetPrice(step + 1) <= secondPrice)
    ++step;
  engine::Preferences::SetInt(order.first, step);
  engine::Preferences::SetInt(SaveManager::c_HardCurrencyKey, first.GetPrice(step) + secondPrice);
  stage.LoadGame();
  stage.world.RunGameSeconds(1.5f);
  ASSERT_TRUE(IncrementalManager::Instance()->IsHCTutoDisplayed());
  ButtonOf(order.first).m_Button->Click();
  EXPECT_FALSE(Buyable(order.first));
  EXPECT_TRUE(Buyable(order.second));
  EXPECT_TRUE(IncrementalManager::Instance()->IsHCTutoDisplayed());
  EXPECT_EQ(Phase(), GamePhase::MAIN_MENU);
  EXPECT_FALSE(SaveManager::Instance()->IsHCTutoDone());

  ButtonOf(order.second).m_Button->Click();
  EXPECT_FALSE(IncrementalManager::Instance()->IsHCTutoDisplayed());
  EXPECT_EQ(Phase(), GamePhase::GAME);
  EXPECT_TRUE(SaveManager::Instance()->IsHCTutoDone());
  // Nothing left over means that both purchases took exactly the prices the gems were worked out
  // from.
  EXPECT_EQ(SaveManager::Instance()->GetHardCurrency(), 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, GemTutorialEndTest,
                         ::testing::Values(PurchaseOrder{"HC_Dino", "HC_Archer"},
                                           PurchaseOrder{"HC_Archer", "HC_Dino"}),
                         [](const ::testing::TestParamInfo<PurchaseOrder>& info) {
                           // Skips the three characters "HC_", so HC_Dino gives the test name
                           // DinoFirst, without an underscore.
                           return std::string(info.param.first + 3) + "First";
                         });

TEST_F(TutorialTest, TheCoinTutorialStopsGameTimeUntilTheFirstPurchase) {
  // Marks the gem tutorial as done, so that it does not take the place of the main menu here.
  engine::Preferences::SetInt(SaveManager::c_HardCurrencyTutoKey, 1);
  stage.LoadGame();
  stage.world.Step();
  // The level run gives the first run its tutorial coins on the main menu.
  SaveManager::Instance()->ClearSoftCurrency();
  stage.world.RunGameSeconds(0.5f);
  FSMManager::Instance()->ChangePhase(GamePhase::GAME);
  // The tutorial counts as displayed from the change of phase on, about a second before the panel
  // gets its buttons.
  EXPECT_TRUE(IncrementalManager::Instance()->IsSCTutoDisplayed());
  EXPECT_TRUE(Panel()->Buttons().empty());

  // Time must still run at 0.9 s; the stop is then awaited for at most 12 frames.
  stage.world.RunGameSeconds(0.9f);
  EXPECT_EQ(engine::Time::timeScale, 1);
  // Game time stops here, so count frames rather than seconds.
  ASSERT_TRUE(stage.world.driver.RunUntil([] { return engine::Time::timeScale == 0; }, 12));
  EXPECT_EQ(Panel()->Buttons().size(), IncrementalManager::Instance()->SCIncrementals().size());
  EXPECT_TRUE(Panel()->m_CoinTuto->activeSelf());
  EXPECT_TRUE(Panel()->m_TutoContainer->activeSelf());
  EXPECT_EQ(Counters()->m_SCContainer->parent(), Panel()->transform());

  // Thirty frames pass without moving the clock, which shows that frames go on while game time
  // stands still.
  const float frozenAt = engine::Time::time;
  stage.world.Step(30);
  EXPECT_EQ(engine::Time::time, frozenAt);
  const int button = TappableButton();
  ASSERT_GE(button, 0) << "the tutorial coins buy nothing";
  Panel()->Buttons()[button]->m_Button->Click();
  // No frame runs between the click and this check, so the purchase itself has to restore the time
  // scale.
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
  stage.world.RunGameSeconds(1.5f);
  IncrementalButton& first = *Panel()->Buttons().at(0);
  // A text no refresh would write. If it survives the call to Refresh, the button was left alone.
  first.m_StepText->SetText("untouched");
  IncrementalManager::Instance()->Refresh();
  EXPECT_EQ(first.m_StepText->text(), "untouched");
}

}  // namespace
