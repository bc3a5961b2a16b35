/*
 * Plays the choice between two bonuses in the loaded game scene, checking when its buttons wake
 * and what a click hands over. The fixture loads the scene and six bonuses; Offer then sets the
 * two offers and enters the BONUS phase, and the tests step the world until spins and fade are
 * over. The effects are read back from the saved upgrade steps, the pickups in the scene and the
 * phase changes.
 */
#include <gtest/gtest.h>

#include "game/base/bonus_data.h"
#include "game/base/fsm_manager.h"
#include "game/base/save_manager.h"
#include "game/economy/currency.h"
#include "game/screens/bonus_item.h"
#include "game/screens/bonus_scrolling.h"
#include "game/screens/bonus_view.h"
#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "support/game_stage.h"
#include "support/reel_travel.h"

using namespace game;

namespace {

struct SuccessCounter {
  int entered = 0;
  // The comparison adds 1 for an entry into SUCCESS and 0 for other phases.
  void OnChanged(GamePhase, GamePhase newPhase) { entered += newPhase == GamePhase::SUCCESS; }
};

// The bonus choice in the real game scene, offered the shipped bonuses.
class BonusViewTest : public ::testing::Test {
 protected:
  BonusViewTest() {
    testsupport::GameStage::SetTutorialsDone();
    stage.LoadGame();
    stage.world.Step();
    stage.world.TapOutside();
    for (const char* name :
         {"Dino_Lvl_1", "Dino_Lvl_2", "Archer_Lvl_1", "Archer_Lvl_2", "HC_10", "HC_20"})
      bonuses.push_back(
          engine::AssetDatabase::Load<BonusData>(std::string("bonuses/") + name + ".json"));
  }
  static BonusView& Screen() { return *BonusView::Instance(); }
  void Offer() {
    // The left offer is Dino_Lvl_2 and the right one HC_10. They differ in kind, so the tests can
    // tell from the effect which one was applied.
    Screen().Init(bonuses, bonuses[1].get(), bonuses[4].get());
    FSMManager::Instance()->ChangePhase(GamePhase::BONUS);
  }
  static int DinoSteps() { return SaveManager::Instance()->GetIncrementalStep("HC_Dino"); }
  size_t Gems() {
    size_t gems = 0;
    // A gem reward appears as pickups in the scene, so the objects are counted rather than the
    // wallet.
    for (const Currency* pickup : stage.world.scene().FindObjectsOfType<Currency>())
      gems += !pickup->m_IsSoftCurrency;
    return gems;
  }
  // IsInteractable also takes the fading group around the button into account, unlike the button's
  // own interactable flag.
  static bool LeftUsable() { return Screen().m_LeftButton->IsInteractable(); }
  static bool RightUsable() { return Screen().m_RightButton->IsInteractable(); }

  testsupport::GameStage stage;
  std::vector<engine::Ref<BonusData>> bonuses;
};

TEST_F(BonusViewTest, TheShippedBonusesAreNamedByTheirKeys) {
  ASSERT_EQ(bonuses.size(), 6u);
  EXPECT_EQ(bonuses[0]->name(), "Dino_Lvl_1");
  EXPECT_EQ(bonuses[5]->name(), "HC_20");
  for (const auto& bonus : bonuses) {
    EXPECT_TRUE(bonus->m_Icon) << bonus->name();
    EXPECT_FALSE(bonus->m_Desc.empty()) << bonus->name();
  }
}

TEST_F(BonusViewTest, BothButtonsWaitForTheirSpinAndTheFadeIn) {
  Offer();
  const float shownAt = engine::Time::time;
  const float spin = Screen().m_ScrollingDuration;
  // The spin has to outlast the fade, or the wait below would be measuring the fade instead.
  ASSERT_GT(spin, Screen().m_FadeInDuration);
  while (engine::Time::time < shownAt + spin - 0.05f) {
    EXPECT_FALSE(LeftUsable());
    EXPECT_FALSE(RightUsable());
    stage.world.Step();
  }
  // The loop stops about 0.05 seconds before the spin is due. Six frames, 0.1 seconds, carry the
  // time safely past it.
  stage.world.Step(6);
  EXPECT_TRUE(LeftUsable());
  EXPECT_TRUE(RightUsable());
  const auto& left = Screen().m_LeftScrolling->m_Items;
  EXPECT_EQ(left.back()->m_Desc->text(), bonuses[1]->m_Desc);
  EXPECT_EQ(Screen().m_RightScrolling->m_Items.back()->m_Desc->text(), bonuses[4]->m_Desc);
}

TEST_F(BonusViewTest, BothReelsTravelTenItemHeightsBeforeTheirButtonsWake) {
  Offer();
  testsupport::ReelTravel left(*Screen().m_LeftScrolling);
  testsupport::ReelTravel right(*Screen().m_RightScrolling);
  for (int frame = 0; frame < 1200 && !(LeftUsable() && RightUsable()); ++frame) {
    left.Sample();
    right.Sample();
    stage.world.Step();
  }
  left.Sample();
  right.Sample();
  EXPECT_EQ(left.items(), 10);
  EXPECT_EQ(right.items(), 10);
}

TEST_F(BonusViewTest, ASpinFasterThanTheFadeStillWaitsForTheFade) {
  Screen().m_ScrollingDuration = 0.05f;
  // With the tap guard at 0 the fade is the one thing left to wait for.
  Screen().m_TapGuardDuration = 0;
  Offer();
  stage.world.RunGameSeconds(0.15f);
  // After 0.15 seconds the short spin has freed the button itself, but the group is still fading
  // in and holds it back.
  EXPECT_TRUE(Screen().m_LeftButton->interactable());
  EXPECT_FALSE(LeftUsable());
  stage.world.RunGameSeconds(0.3f);
  EXPECT_TRUE(LeftUsable());
}

TEST_F(BonusViewTest, OnlyTheFirstChoiceIsHandedOver) {
  Offer();
  stage.world.RunGameSeconds(Screen().m_ScrollingDuration + 0.5f);
  ASSERT_TRUE(LeftUsable());
  SuccessCounter success;
  FSMManager::onGamePhaseChanged.Add(&success, &SuccessCounter::OnChanged);
  const int dinoSteps = DinoSteps();
  const size_t gems = Gems();
  Screen().m_LeftButton->Click();
  EXPECT_FALSE(LeftUsable());
  EXPECT_FALSE(RightUsable());
  // These clicks come after the choice is made. If they counted, the right offer would add 10 gems
  // and the left one two more dino steps.
  Screen().m_RightButton->Click();
  Screen().m_LeftButton->Click();
  // Only the left offer, two permanent dino steps, was applied.
  EXPECT_EQ(DinoSteps(), dinoSteps + 2);
  EXPECT_EQ(Gems(), gems);
  // Three seconds let the run reach SUCCESS, and would also show a second entry if a later click
  // had been handed over.
  stage.world.RunGameSeconds(3);
  // The counter lives on this test's stack, so it must be unsubscribed before the test returns.
  FSMManager::onGamePhaseChanged.Remove(&success, &SuccessCounter::OnChanged);
  // The level run manager leads each choice it is handed to one success.
  EXPECT_EQ(success.entered, 1);
}

TEST_F(BonusViewTest, TheRightButtonHandsOverTheRightOffer) {
  Offer();
  stage.world.RunGameSeconds(Screen().m_ScrollingDuration + 0.5f);
  ASSERT_TRUE(RightUsable());
  const int dinoSteps = DinoSteps();
  const size_t gems = Gems();
  Screen().m_RightButton->Click();
  EXPECT_EQ(DinoSteps(), dinoSteps);
  EXPECT_EQ(Gems(), gems + 10);
}

}  // namespace
