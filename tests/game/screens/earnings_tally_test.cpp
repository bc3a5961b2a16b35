#include <gtest/gtest.h>

#include "game/base/fsm_manager.h"
#include "game/base/wallet.h"
#include "game/combat/ally_group.h"
#include "game/flow/game_manager.h"
#include "game/screens/earnings_tally.h"
#include "platform/ui/text.h"
#include "support/game_stage.h"

using namespace game;

namespace {

// The success screen's tally in the real game scene, fed by real pickups.
class EarningsTallyTest : public ::testing::Test {
 protected:
  EarningsTallyTest() {
    testsupport::GameStage::SetTutorialsDone();
    stage.LoadGame();
    stage.world.Step();
    tally = stage.world.scene().FindObjectOfType<EarningsTally>();
  }
  static void Enter(GamePhase phase) { FSMManager::Instance()->ChangePhase(phase); }
  // Pickups around the army that credit the wallet as they arrive.
  void Collect(int coins, int gems) {
    GameManager& level = *GameManager::Instance();
    level.GenerateCurrency(level.GetAllyGroup()->transform()->position(), coins, gems);
    stage.world.RunGameSeconds(3);
  }

  testsupport::GameStage stage;
  EarningsTally* tally = nullptr;
};

}  // namespace

// The count runs from 0 to what the level paid; a purchase is not taken off, and what
// arrives once the screen is up is not added.
TEST_F(EarningsTallyTest, CountsTheLevelsEarningsFromZeroLeavingOutSpending) {
  ASSERT_NE(tally, nullptr);
  Enter(GamePhase::GAME);
  Collect(40, 12);
  Wallet::SpendSoftCurrency(25);
  Collect(0, 8);
  Enter(GamePhase::SUCCESS);
  EXPECT_EQ(tally->GetShownCoins(), 0);
  EXPECT_EQ(tally->GetShownGems(), 0);

  stage.world.RunGameSeconds(tally->m_CountDelay + tally->m_CountDuration / 2);
  EXPECT_GT(tally->GetShownCoins(), 0);
  EXPECT_LT(tally->GetShownCoins(), 40);
  Wallet::EarnHardCurrency(100);

  stage.world.RunGameSeconds(tally->m_CountDuration);
  EXPECT_EQ(tally->GetShownCoins(), 40);
  EXPECT_EQ(tally->GetShownGems(), 20);
  EXPECT_EQ(tally->m_CoinsText->text(), "+40");
  EXPECT_EQ(tally->m_GemsText->text(), "+20");
}
