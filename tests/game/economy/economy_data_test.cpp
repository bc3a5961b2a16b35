/*
 * Runs the data rules for the upgrade catalogue and the screens, first over the shipped data,
 * which must give no problem, and then over data with mistakes put in. The rules collect what they
 * find in a report instead of stopping at the first problem, so one run can be checked for many
 * mistakes. The asset root is shared by the whole process, and the fixture that points it at its
 * own folder has to put it back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/economy/economy_data_rules.h"
#include "game/screens/bonus_view.h"
#include "game/screens/screens_data_rules.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/data_report.h"
#include "support/scene_fixture.h"

using namespace game;

namespace {

// File and field must match exactly, the message only in part, so its wording can change around
// the fragment.
bool Reports(const engine::DataReport& report, const std::string& file, const std::string& field,
             const std::string& fragment) {
  for (const auto& problem : report.problems()) {
    if (problem.file == file && problem.field == field &&
        problem.message.find(fragment) != std::string::npos)
      return true;
  }
  return false;
}

TEST(EconomyDataTest, TheShippedCatalogueAndScreensKeepEveryRule) {
  testsupport::SceneFixture world;
  engine::Scene gameScene("Game", 1, false);
  engine::AssetDatabase::BuildScene(gameScene, "Game");
  engine::DataReport report;
  CheckEconomyData(gameScene, report);
  CheckScreensData(gameScene, report);
  EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.Lines());
}

// A catalogue of the test's own, with each mistake a designer could make once.
class BrokenCatalogueTest : public ::testing::Test {
 protected:
  // The body of a destructor runs before the members go, so the root leaves the temporary folder
  // while that folder still exists.
  ~BrokenCatalogueTest() override { engine::AssetDatabase::SetRoot(testsupport::DataDir()); }
  // The type is written first with a comma after it, so the fields must not be empty or the JSON
  // is malformed. The temporary stream closes at the end of the statement, and the file is then
  // complete.
  void Write(const std::string& path, const std::string& fields) {
    std::filesystem::create_directories((dir.Path() / path).parent_path());
    std::ofstream(dir.Path() / path) << R"({"type": "IncrementalData", )" << fields << "}";
  }
  testsupport::TempDir dir;
  testsupport::SceneFixture world;
};

TEST_F(BrokenCatalogueTest, EveryMistakeNamesItsFileAndField) {
  // This record is correct; it is here as the first owner of the key that the SC folder uses
  // again.
  Write("resources/Incrementals/HC/dino.json", R"("m_Key": "HC_Dino", "m_IsSoftCurrency": false)");
  Write("resources/Incrementals/HC/coin_priced.json",
        R"("m_Key": "HC_Coins", "m_IsSoftCurrency": true, "m_BasePrice": -5)");
  Write("resources/Incrementals/SC/dino.json",
        R"("m_Key": "HC_Dino", "m_Factor": 0, "m_MaxStep": -2)");
  Write("resources/Incrementals/SC/blank.json", R"("m_Key": "")");
  Write("resources/Incrementals/SC/heal.json", R"("m_Key": "SC_Heal")");
  engine::AssetDatabase::SetRoot(dir.Path());
  // A scene with nothing in it also breaks the rules that ask for one manager and one view.
  engine::Scene empty("Game", 1, false);
  engine::DataReport report;
  CheckEconomyData(empty, report);

  const std::string hc = "resources/Incrementals/HC/";
  const std::string sc = "resources/Incrementals/SC/";
  EXPECT_TRUE(Reports(report, hc + "coin_priced.json", "m_IsSoftCurrency", "expected false"));
  EXPECT_TRUE(Reports(report, hc + "coin_priced.json", "m_BasePrice", "found -5"));
  // The later file gets the blame for a repeated key, and the message names the file that had it
  // first.
  EXPECT_TRUE(Reports(report, sc + "dino.json", "m_Key", hc + "dino.json"));
  EXPECT_TRUE(Reports(report, sc + "dino.json", "m_Factor", "above 0"));
  EXPECT_TRUE(Reports(report, sc + "dino.json", "m_MaxStep", "found -2"));
  EXPECT_TRUE(Reports(report, sc + "blank.json", "m_Key", "empty"));
  // A missing key has no file to blame, so the folder is named. SC_Dino counts as missing although
  // there is an SC/dino.json, because keys are read from the records and not from file names.
  EXPECT_TRUE(Reports(report, "resources/Incrementals/HC", "m_Key", "\"HC_Archer\""));
  EXPECT_TRUE(Reports(report, "resources/Incrementals/SC", "m_Key", "\"SC_Dino\""));
  EXPECT_TRUE(Reports(report, "resources/Incrementals/SC", "m_Key", "\"SC_Archer\""));
  // The correct record must not be reported, which shows that the rule does not simply list every
  // key it knows.
  EXPECT_FALSE(Reports(report, "resources/Incrementals/SC", "m_Key", "\"SC_Heal\""));
  EXPECT_TRUE(Reports(report, "scenes/Game.json", "IncrementalManager", "expected one"));
  EXPECT_TRUE(Reports(report, "scenes/Game.json", "IncrementalView", "expected one"));
}

TEST(ScreensDataTest, AScreenWithoutWhatItsCodeUsesIsReported) {
  testsupport::SceneFixture world;
  engine::Scene gameScene("Game", 1, false);
  engine::GameObject* object = gameScene.CreateGameObject("Bonus");
  // The view is added with none of its references set, so each one is reported by field along with
  // the type it needs.
  object->AddComponent<BonusView>();
  engine::DataReport report;
  CheckScreensData(gameScene, report);
  const std::string scene = "scenes/Game.json";
  EXPECT_TRUE(Reports(report, scene, "BonusView.m_Group", "CanvasGroup"));
  EXPECT_TRUE(Reports(report, scene, "BonusView.m_LeftScrolling", "BonusScrolling"));
  EXPECT_TRUE(Reports(report, scene, "BonusView.m_RightButton", "Button"));
  EXPECT_TRUE(Reports(report, scene, "MainMenuView", "expected one"));
  EXPECT_TRUE(Reports(report, scene, "UIBinding", "expected one"));
}

}  // namespace
