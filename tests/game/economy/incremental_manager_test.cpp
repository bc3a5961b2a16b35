/*
 * Tests how the upgrade manager, its panel of buttons and the save work together. In the main menu
 * the panel offers the HC records, and when a level starts it changes to the SC records. A tap
 * goes through the panel to a purchase, which spends the balance, saves the new step and raises a
 * refresh that the recorder notes. The second group of tests builds a manager over small
 * catalogues of its own, to check how records are sorted and how a repeated key is refused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/base/fsm_manager.h"
#include "game/base/save_manager.h"
#include "game/economy/incremental_button.h"
#include "game/economy/incremental_manager.h"
#include "game/economy/incremental_view.h"
#include "platform/assets/data_error.h"
#include "support/balance_probe.h"
#include "support/game_stage.h"
#include "support/refresh_recorder.h"

using namespace game;
using testsupport::RefreshRecorder;

namespace {

// The upgrade rules in the real game scene, with both tutorials behind the player.
class IncrementalManagerTest : public ::testing::Test {
 protected:
  // The records are shared for the whole run; a condition must not outlive its test.
  ~IncrementalManagerTest() override {
    // A condition may hold references to a test's local variables, as canHeal shows below, and
    // calling it later would read a variable that no longer exists.
    for (IncrementalData* record : engine::AssetDatabase::LoadedAssets<IncrementalData>())
      record->SetBuyableCondition(nullptr);
  }
  // The order matters: the saved values must be in place before the scene loads, and the recorder
  // must be attached before the first step, or it would miss the panel's opening refreshes.
  void LoadMainMenu(int hardCurrency) {
    testsupport::GameStage::SetTutorialsDone();
    engine::Preferences::SetInt(SaveManager::c_HardCurrencyKey, hardCurrency);
    stage.LoadGame();
    recorder = std::make_unique<RefreshRecorder>(*Manager());
    stage.world.Step();
    // Until the panel has faded in its buttons take no taps.
    stage.world.RunGameSeconds(0.5f);
  }
  // The phase change starts the level, and the step gives the panel a frame to show it.
  void StartLevel() {
    FSMManager::Instance()->ChangePhase(GamePhase::GAME);
    stage.world.Step();
  }
  static IncrementalManager* Manager() { return IncrementalManager::Instance(); }
  static SaveManager* Save() { return SaveManager::Instance(); }
  static IncrementalButton& ButtonAt(int index) {
    return *IncrementalView::Instance()->Buttons().at(index);
  }
  // What opening a panel should raise: each record in order with its current step, the last value
  // false because nothing was unlocked. The steps are read at the time of the call, so call it
  // before anything changes them.
  static std::vector<RefreshRecorder::Raise> Listing(
      const std::vector<engine::Ref<IncrementalData>>& records) {
    std::vector<RefreshRecorder::Raise> raises;
    for (const auto& record : records)
      raises.emplace_back(record->m_Key, record->GetStep(), false);
    return raises;
  }

  testsupport::GameStage stage;
  std::unique_ptr<RefreshRecorder> recorder;
};

TEST_F(IncrementalManagerTest, PanelsListEveryRecordLockedAndAPurchaseReportsItsNewStepUnlocked) {
  // A saved step other than 0 shows that the opening refresh reports real progress.
  engine::Preferences::SetInt("HC_Dino", 2);
  LoadMainMenu(100000);
  const auto& hard = Manager()->HCIncrementals();
  ASSERT_GE(hard.size(), 2u);
  EXPECT_EQ(recorder->raises, Listing(hard));
  ASSERT_EQ(IncrementalView::Instance()->Buttons().size(), hard.size());

  IncrementalData& first = *hard[0];
  const int step = first.GetStep();
  // Drops the opening refreshes, so that only those of the purchase are compared.
  recorder->raises.clear();
  testsupport::BalanceProbe probe(*Save());
  ButtonAt(0).m_Button->Click();
  EXPECT_EQ(first.GetStep(), step + 1);
  EXPECT_EQ(recorder->raises, (std::vector<RefreshRecorder::Raise>{{first.m_Key, step + 1, true}}));
  // The price is that of the step held before the purchase, and spending is recorded as a negative
  // amount.
  EXPECT_TRUE(probe.AskedOnce("SpendHardCurrency", -first.GetPrice(step)));
  // Players see levels counted from 1, so a record at step 0 reads "LVL 1" and the newly bought
  // step + 1 reads as step + 2.
  EXPECT_EQ(ButtonAt(0).m_StepText->text(), "LVL " + std::to_string(step + 2));

  recorder->raises.clear();
  StartLevel();
  EXPECT_EQ(recorder->raises, Listing(Manager()->SCIncrementals()));
}

TEST_F(IncrementalManagerTest, SoftCurrencyUpgradesStartEveryLevelAtStepZero) {
  // Steps left over in the save make sure it is the start of the level that sets them to 0, not an
  // empty save.
  for (const char* key : {"SC_Dino", "SC_Archer", "SC_Heal"})
    engine::Preferences::SetInt(key, 3);
  LoadMainMenu(0);
  StartLevel();
  const auto& soft = Manager()->SCIncrementals();
  ASSERT_EQ(IncrementalView::Instance()->Buttons().size(), soft.size());
  for (size_t i = 0; i < soft.size(); ++i) {
    EXPECT_EQ(soft[i]->GetStep(), 0) << soft[i]->m_Key;
    EXPECT_EQ(ButtonAt(static_cast<int>(i)).m_StepText->text(), "LVL 1");
    EXPECT_EQ(ButtonAt(static_cast<int>(i)).m_PriceText->text(),
              std::to_string(soft[i]->m_BasePrice));
  }
  // The saved steps must be 0 too, not just what the records and buttons say.
  for (const char* key : {"SC_Dino", "SC_Archer", "SC_Heal"})
    EXPECT_EQ(Save()->GetIncrementalStep(key), 0) << key;
}

TEST_F(IncrementalManagerTest, AnUnaffordableTapChangesNothingAndRaisesNothing) {
  LoadMainMenu(0);
  EXPECT_FALSE(ButtonAt(0).m_Button->IsInteractable());
  recorder->raises.clear();
  testsupport::BalanceProbe probe(*Save());
  // Straight to the panel, past the locked button.
  IncrementalView::Instance()->OnButtonTap(0);
  // The purchase itself has to refuse, not only the button: the step, the refreshes and the
  // balance all stay as they were.
  EXPECT_EQ(Manager()->HCIncrementals()[0]->GetStep(), 0);
  EXPECT_TRUE(recorder->raises.empty());
  EXPECT_TRUE(probe.NothingAsked());
}

TEST_F(IncrementalManagerTest, DuringALevelTheButtonsFollowTheCoinBalanceEveryFrame) {
  LoadMainMenu(0);
  StartLevel();
  const IncrementalData& first = *Manager()->SCIncrementals()[0];
  // One coin short of the price keeps the button locked, and the exact price unlocks it a frame
  // later without any tap or refresh from the test.
  Save()->SetSoftCurrency(first.GetPrice(0) - 1);
  stage.world.Step();
  EXPECT_FALSE(ButtonAt(0).m_Button->interactable());
  Save()->SetSoftCurrency(first.GetPrice(0));
  stage.world.Step();
  EXPECT_TRUE(ButtonAt(0).m_Button->interactable());
}

TEST_F(IncrementalManagerTest, ForcedStepsChargeNothingAndRaiseNothing) {
  LoadMainMenu(500);
  const IncrementalData& dino = *Manager()->HCIncrementals()[0];
  // The expected value below is worked out from this record's fields, so it must be the one
  // stepped by key.
  ASSERT_EQ(dino.m_Key, "HC_Dino");
  recorder->raises.clear();
  testsupport::BalanceProbe probe(*Save());
  Manager()->ForceStepUp("HC_Dino");
  Manager()->ForceStepUp("HC_Dino");
  EXPECT_EQ(Save()->GetIncrementalStep("HC_Dino"), 2);
  // Two forced steps from 0 add the offset twice.
  EXPECT_EQ(Manager()->GetIncrementalValue("HC_Dino"), dino.m_BaseValue + 2 * dino.m_ValueOffset);
  EXPECT_TRUE(recorder->raises.empty());
  EXPECT_TRUE(probe.NothingAsked());
}

TEST_F(IncrementalManagerTest, AConditionAttachedByKeyDecidesWhetherTheUpgradeSells) {
  LoadMainMenu(0);
  StartLevel();
  // Enough coins for the price, so that only the condition can lock the button.
  Save()->SetSoftCurrency(100000);
  bool canHeal = false;
  // The variable is captured by reference, so changing it later changes the answer without
  // attaching the condition again.
  Manager()->SetBuyableCondition("SC_Heal", [&] { return canHeal; });
  // The button has the same index as its record, and that index depends on the data, so it is
  // looked up by key. -1 means the key was not found.
  int heal = -1;
  for (size_t i = 0; i < Manager()->SCIncrementals().size(); ++i) {
    if (Manager()->SCIncrementals()[i]->m_Key == "SC_Heal")
      heal = static_cast<int>(i);
  }
  ASSERT_GE(heal, 0);
  stage.world.Step();
  EXPECT_FALSE(ButtonAt(heal).m_Button->interactable());
  canHeal = true;
  stage.world.Step();
  EXPECT_TRUE(ButtonAt(heal).m_Button->interactable());
}

TEST_F(IncrementalManagerTest, AKeyOutsideTheCatalogueIsADataErrorNamingIt) {
  LoadMainMenu(0);
  // The plus turns each lambda into a plain function pointer, which gives the list a single type.
  // This works only for lambdas without captures, so they reach the manager through Instance.
  for (auto operation :
       {+[] { IncrementalManager::Instance()->GetIncrementalValue("HC_Nope"); },
        +[] { IncrementalManager::Instance()->ForceStepUp("HC_Nope"); },
        +[] { IncrementalManager::Instance()->SetBuyableCondition("HC_Nope", {}); }}) {
    try {
      operation();
      // Reached only if the operation did not throw.
      ADD_FAILURE() << "no error";
    } catch (const engine::DataError& error) {
      EXPECT_EQ(error.pointer(), "/m_Key");
      EXPECT_NE(error.problem().find("\"HC_Nope\""), std::string::npos) << error.what();
    }
  }
}

// Records of the designers' own, in a data folder of the test's.
class IncrementalCatalogueTest : public ::testing::Test {
 protected:
  ~IncrementalCatalogueTest() override { engine::AssetDatabase::SetRoot(testsupport::DataDir()); }
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((dir.Path() / path).parent_path());
    std::ofstream(dir.Path() / path) << text;
  }
  // The key goes into the JSON unescaped, so it must not contain quotes or backslashes.
  static std::string Record(const std::string& key, int order) {
    return R"({"type": "IncrementalData", "m_Key": ")" + key + R"(", "m_Order": )" +
           std::to_string(order) + "}";
  }
  // The root has to point at the test's folder before the component is added, because the manager
  // reads its catalogue as it is created: the lists are ready, or the error is thrown, without a
  // step of the world.
  IncrementalManager* CreateManager() {
    engine::AssetDatabase::SetRoot(dir.Path());
    return world.Create("Incrementals")->AddComponent<IncrementalManager>();
  }

  testsupport::TempDir dir;
  testsupport::SceneFixture world;
};

// The file names sort the opposite way to m_Order, so a list in file order would fail. Orders can
// be negative and need not be consecutive: -3 comes before 7.
TEST_F(IncrementalCatalogueTest, ListsAreSortedByOrderWhateverTheFileNames) {
  Write("resources/Incrementals/HC/a.json", Record("HC_Second", 2));
  Write("resources/Incrementals/HC/b.json", Record("HC_First", 1));
  Write("resources/Incrementals/SC/a.json", Record("SC_Second", 7));
  Write("resources/Incrementals/SC/b.json", Record("SC_First", -3));
  IncrementalManager* manager = CreateManager();
  ASSERT_EQ(manager->HCIncrementals().size(), 2u);
  EXPECT_EQ(manager->HCIncrementals()[0]->m_Key, "HC_First");
  EXPECT_EQ(manager->HCIncrementals()[1]->m_Key, "HC_Second");
  ASSERT_EQ(manager->SCIncrementals().size(), 2u);
  EXPECT_EQ(manager->SCIncrementals()[0]->m_Key, "SC_First");
}

// Keys must be unique across both folders, not just within one. The error points at the SC file,
// the later of the two, and its text names the HC file that already has the key.
TEST_F(IncrementalCatalogueTest, TwoRecordsWithOneKeyAreADataErrorNamingBothFiles) {
  Write("resources/Incrementals/HC/dino.json", Record("Dino", 0));
  Write("resources/Incrementals/SC/dino_again.json", Record("Dino", 0));
  try {
    CreateManager();
    ADD_FAILURE() << "no error";
  } catch (const engine::DataError& error) {
    EXPECT_EQ(error.file(), "resources/Incrementals/SC/dino_again.json");
    EXPECT_EQ(error.pointer(), "/m_Key");
    EXPECT_NE(error.problem().find("resources/Incrementals/HC/dino.json"), std::string::npos)
        << error.what();
  }
}

}  // namespace
