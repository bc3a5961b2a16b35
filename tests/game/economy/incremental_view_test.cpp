/*
 * Checks that the upgrade panel and its buttons show what the upgrade records, the stored steps
 * and the currency say. The fixture loads the screens and steps the world once; a test then
 * registers records with the panel, changes preferences or currency, calls RefreshButtons and
 * reads the widgets back. Some buttons are built straight from the template and refreshed by hand,
 * either to try chosen values or to stand beside the panel's buttons as a reference. Clearing the
 * panel, the tutorial pointers and the demo component have tests of their own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/base/save_manager.h"
#include "game/economy/demo_incrementals.h"
#include "game/economy/incremental_button.h"
#include "game/economy/incremental_data.h"
#include "game/economy/incremental_manager.h"
#include "game/economy/incremental_view.h"
#include "platform/assets/asset_database.h"
#include "platform/prefs/preferences.h"
#include "support/game_stage.h"

using namespace game;

namespace {

// The upgrade panel and its buttons over the screens alone, showing the shipped records.
class IncrementalViewTest : public ::testing::Test {
 protected:
  IncrementalViewTest() {
    // Panel() dereferences the view's instance without a check, so the screens are loaded here,
    // before a test body can call it.
    stage.LoadScreens();
    stage.world.Step();
    records = engine::AssetDatabase::LoadAll<IncrementalData>(IncrementalManager::c_HCResourcePath);
  }
  static IncrementalView& Panel() { return *IncrementalView::Instance(); }
  // The button comes from the template and is not registered with the panel, so the test drives it
  // through its own Refresh calls.
  static IncrementalButton* NewButton() {
    return engine::Instantiate(
        *engine::AssetDatabase::Load<IncrementalButton>("templates/ui/incremental_button.json"));
  }

  testsupport::GameStage stage;
  // Kept in the order LoadAll returns them, which becomes the registration order in the tests. The
  // fixture does not delete them.
  std::vector<IncrementalData*> records;
};

// One button goes through the rows in order, so a row also depends on what the row before left
// behind. Row three passes a price of 999 but expects "338", the text written by row two.
TEST_F(IncrementalViewTest, AButtonShowsLevelPriceAndValueOrTheMaximumMark) {
  IncrementalButton* button = NewButton();
  struct Case {
    // Steps count from 0 while the label counts from 1, so step 3 reads "LVL 4".
    int step, price;
    const char* value;
    bool buyable, max;
    const char* stepText;
    const char* priceText;
    // Takes both flags together: row three is buyable but at its maximum, and must still refuse a
    // tap.
    bool tappable;
  };
  const Case cases[] = {
      {0, 100, "x2", true, false, "LVL 1", "100", true},
      {3, 338, "+15%", false, false, "LVL 4", "338", false},
      // At the maximum the price is hidden and keeps whatever it said before.
      {5, 999, "x7", true, true, "MAX", "338", false},
      {5, 999, "x7", false, true, "MAX", "338", false},
      // Below the maximum again (a new level's in-level upgrades), the price is back.
      {0, 100, "x2", true, false, "LVL 1", "100", true},
  };
  for (const Case& c : cases) {
    button->Refresh(c.step, c.price, c.value, c.buyable, c.max);
    EXPECT_EQ(button->m_StepText->text(), c.stepText) << c.step;
    EXPECT_EQ(button->m_PriceText->text(), c.priceText) << c.step;
    EXPECT_EQ(button->m_ValueText->text(), c.value) << c.step;
    EXPECT_EQ(button->m_Button->interactable(), c.tappable) << c.step;
    EXPECT_EQ(button->m_PriceContainer->activeSelf(), !c.max) << c.step;
  }
}

TEST_F(IncrementalViewTest, ButtonsShowTheirRecordsInRegistrationOrder) {
  // With a single record any order would pass, so the order check needs two.
  ASSERT_GE(records.size(), 2u);
  // With no gems none of the buttons may take a tap, which the last check in the loop expects.
  SaveManager::Instance()->SetHardCurrency(0);
  for (IncrementalData* record : records)
    Panel().RegisterIncremental(record);
  Panel().RefreshButtons();
  ASSERT_EQ(Panel().Buttons().size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    const IncrementalButton& button = *Panel().Buttons()[i];
    EXPECT_EQ(button.m_Index, static_cast<int>(i));
    EXPECT_EQ(button.transform()->parent(), Panel().m_ButtonContainer.get());
    // Matching sibling indexes mean that the order on screen follows the list, and that the
    // container holds nothing ahead of the first button.
    EXPECT_EQ(button.transform()->GetSiblingIndex(), static_cast<int>(i));
    EXPECT_EQ(button.m_NameText->text(), records[i]->m_NameText);
    EXPECT_EQ(button.m_Icon->sprite(), records[i]->m_Icon.get());
    EXPECT_EQ(button.m_CurrencyIcon->sprite(), records[i]->m_CurrencyIcon.get());
    EXPECT_EQ(button.m_StepText->text(), "LVL 1");
    EXPECT_EQ(button.m_PriceText->text(), std::to_string(records[i]->m_BasePrice));
    // No step has been stored for these records, so the value is that of step 0, in line with "LVL
    // 1" and the base price.
    EXPECT_EQ(button.m_ValueText->text(), records[i]->GetFormatedValue(0));
    EXPECT_FALSE(button.m_Button->interactable());
  }
}

TEST_F(IncrementalViewTest, AnUpgradeAtItsMaximumShowsMaxAndItsValue) {
  IncrementalData& record = *records.front();
  // A positive maximum makes the step stored below differ from the step 0 that an untouched record
  // has.
  ASSERT_GT(record.m_MaxStep, 0);
  engine::Preferences::SetInt(record.m_Key, record.m_MaxStep);
  // Plenty of gems, so that the button refuses taps because of the maximum and not for lack of
  // money.
  SaveManager::Instance()->SetHardCurrency(1'000'000'000);
  Panel().RegisterIncremental(&record);
  Panel().RefreshButtons();
  const IncrementalButton& button = *Panel().Buttons().front();
  EXPECT_EQ(button.m_StepText->text(), "MAX");
  EXPECT_FALSE(button.m_Button->interactable());
  EXPECT_FALSE(button.m_PriceContainer->activeSelf());
  EXPECT_EQ(button.m_ValueText->text(), record.GetFormatedValue(record.m_MaxStep));
}

// The panel refreshes every frame of a level but writes a button only when what it shows
// changed; each button must still read as one refreshed every time. One upgrade's price is
// flat, so that its steps change nothing else.
TEST_F(IncrementalViewTest, RefreshingEveryFrameShowsWhatRefreshingEachButtonShows) {
  IncrementalData flat;
  flat.m_Key = "Test_Flat";
  // Flat is paid in gems: the 60 gems set below cover its price of 50, and 0 gems do not.
  flat.m_IsSoftCurrency = false;
  flat.m_BasePrice = 50;
  flat.m_ValueOffset = 1;
  flat.m_ValueFormat = "x@";
  flat.m_MaxStep = 3;
  IncrementalData growing;
  growing.m_Key = "Test_Growing";
  growing.m_BasePrice = 100;
  // The factor makes this price rise with the step. A step of growing therefore changes label and
  // price, while a step of flat changes the label and leaves the price.
  growing.m_Factor = 1.5f;
  bool allowed = true;
  // The condition captures the variable by reference, so flipping it later changes the answer
  // without setting a new condition.
  growing.SetBuyableCondition([&allowed] { return allowed; });
  const std::vector<IncrementalData*> shown{&flat, &growing};
  std::vector<IncrementalButton*> plain;
  for (IncrementalData* record : shown) {
    Panel().RegisterIncremental(record);
    plain.push_back(NewButton());
  }
  // Writes the step straight to preferences. No purchase runs, so the panel has to notice the new
  // step by itself at its next RefreshButtons.
  auto setStep = [](const IncrementalData& record, int step) {
    engine::Preferences::SetInt(record.m_Key, step);
  };
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes add up, each starting from the state the one before left. Flat reaches its maximum
  // of 3 with 60 gems, loses the gems while there, and then drops to step 0: it must show its
  // price again but stay untappable, although the gems did not change in that last move.
  const Change changes[] = {
      {"nothing", [] {}},
      {"gems", [] { SaveManager::Instance()->SetHardCurrency(60); }},
      {"coins", [] { SaveManager::Instance()->SetSoftCurrency(1000); }},
      {"nothing", [] {}},
      {"disallowed", [&allowed] { allowed = false; }},
      {"allowed", [&allowed] { allowed = true; }},
      {"a step at the same price", [&] { setStep(flat, 1); }},
      {"a step at a higher price", [&] { setStep(growing, 1); }},
      {"the maximum", [&] { setStep(flat, 3); }},
      {"no gems at the maximum", [] { SaveManager::Instance()->SetHardCurrency(0); }},
      {"below the maximum", [&] { setStep(flat, 0); }},
      {"nothing", [] {}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    Panel().RefreshButtons();
    for (size_t i = 0; i < shown.size(); ++i) {
      const IncrementalData& record = *shown[i];
      const int step = record.GetStep();
      // The reference button is written on each pass, whether or not anything changed. It goes
      // through the same history as the panel's button, so text left standing at the maximum can
      // be compared too.
      plain[i]->Refresh(step, record.GetPrice(step), record.GetFormatedValue(step),
                        record.IsBuyable(step), record.IsMax(step));
      const IncrementalButton& button = *Panel().Buttons()[i];
      EXPECT_EQ(button.m_StepText->text(), plain[i]->m_StepText->text()) << record.m_Key;
      EXPECT_EQ(button.m_PriceText->text(), plain[i]->m_PriceText->text()) << record.m_Key;
      EXPECT_EQ(button.m_ValueText->text(), plain[i]->m_ValueText->text()) << record.m_Key;
      EXPECT_EQ(button.m_Button->interactable(), plain[i]->m_Button->interactable())
          << record.m_Key;
      EXPECT_EQ(button.m_PriceContainer->activeSelf(), plain[i]->m_PriceContainer->activeSelf())
          << record.m_Key;
    }
  }
}

TEST_F(IncrementalViewTest, ClearingRemovesEveryButtonAndNewOnesAreNumberedFromZero) {
  Panel().ClearButtons();
  for (IncrementalData* record : records)
    Panel().RegisterIncremental(record);
  // A Ref rather than a plain pointer, because the test has to ask later whether the button still
  // exists.
  engine::Ref<IncrementalButton> old = Panel().Buttons().back();
  Panel().ClearButtons();
  EXPECT_TRUE(Panel().Buttons().empty());
  // A tap from a button that is only waiting for removal buys nothing.
  old->OnButtonTap();
  stage.world.Step();
  // ClearButtons empties the list at once, but the button objects go away during the following
  // world step. The Ref then tests false, and the container has no children left.
  EXPECT_FALSE(old);
  EXPECT_EQ(Panel().m_ButtonContainer->childCount(), 0);

  Panel().RegisterIncremental(records.back());
  ASSERT_EQ(Panel().Buttons().size(), 1u);
  // The numbering restarts with the cleared list instead of going on from the earlier buttons.
  EXPECT_EQ(Panel().Buttons()[0]->m_Index, 0);
}

TEST_F(IncrementalViewTest, EachTutorialPointerHidesTheOther) {
  struct Case {
    bool gem;  // else coin
    bool enable;
    bool overlay, gemPointer, coinPointer;
  };
  // The rows run on one panel in order. The second turns the coin pointer on while the gem pointer
  // is still showing, so the gem pointer must go. The last turns the coin pointer off while the
  // gem pointer shows, and that hides the gem pointer and the overlay as well.
  const Case cases[] = {{true, true, true, true, false},
                        {false, true, true, false, true},
                        {true, false, false, false, false},
                        {true, true, true, true, false},
                        {false, false, false, false, false}};
  for (const Case& c : cases) {
    if (c.gem)
      Panel().EnableGemTuto(c.enable);
    else
      Panel().EnableCoinTuto(c.enable);
    EXPECT_EQ(Panel().m_TutoContainer->activeSelf(), c.overlay);
    EXPECT_EQ(Panel().m_GemTuto->activeSelf(), c.gemPointer);
    EXPECT_EQ(Panel().m_CoinTuto->activeSelf(), c.coinPointer);
  }
}

TEST_F(IncrementalViewTest, TheDemoShowsThePanelWhenItsSceneStarts) {
  stage.world.Create("Demo")->AddComponent<Demo_Incrementals>();
  // Adding the component shows nothing yet; the panel appears during the world step that follows.
  EXPECT_FALSE(Panel().IsVisible());
  stage.world.Step();
  EXPECT_TRUE(Panel().IsVisible());
}

}  // namespace
