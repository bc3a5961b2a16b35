/*
 * Checks the real level data from two sides: by building the game scene as a player at level 50
 * would get it, and by running CheckLevelData over a scene. The rule check is run once on the
 * shipped scene, which must pass, and once on a generator and chest spoiled on purpose, which must
 * yield an exact set of messages. The fixture gives each test its own preferences file, so a saved
 * level cannot leak from one test into another.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/combat/enemy_group.h"
#include "game/level/chest.h"
#include "game/level/level_data_rules.h"
#include "game/level/level_generator.h"
#include "game/level/line_renderer_plus.h"
#include "platform/assets/asset_database.h"
#include "platform/camera/camera.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "support/scene_fixture.h"

using namespace game;

namespace {

class LevelDataTest : public ::testing::Test {
 protected:
  // The store lives in a temporary directory that is a member of the fixture. TearDown closes it
  // before that directory is destroyed.
  void SetUp() override { engine::Preferences::Open(save.File("prefs.sqlite")); }
  void TearDown() override { engine::Preferences::Close(); }

  testsupport::TempDir save;
  testsupport::SceneFixture world;
};

TEST_F(LevelDataTest, TheShippedGameSceneBuildsLevelFifty) {
  engine::Preferences::SetInt("Level", 50);
  // Capturing has to begin before Load, because the level is generated while the scene loads.
  engine::LogCapture log;
  world.Load("Game");
  LevelGenerator* generator = LevelGenerator::Instance();
  ASSERT_TRUE(generator);
  ASSERT_TRUE(generator->GetPath());
  for (const engine::LogLine& line : log.Lines()) {
    // A log line naming any of these parts counts as a failure, whatever its level.
    for (const char* ours : {"LevelGenerator", "LineRendererPlus", "Mesh \"", "Chest"})
      EXPECT_EQ(line.text.find(ours), std::string::npos) << line.text;
  }
  // The first group's place is the start of the path, where no enemies stand, so the scene holds
  // one group fewer than the count.
  const int groups = generator->m_ProgressionData->GetEnemyGroupCount(50);
  EXPECT_EQ(static_cast<int>(world.scene().FindObjectsOfType<EnemyGroup>().size()), groups - 1);
  ASSERT_TRUE(generator->GetChest());
  EXPECT_TRUE(generator->GetChest()->m_Animator->HasState(Chest::c_OpenState));
  EXPECT_TRUE(generator->GetChest()->m_GlowFX->isPlaying());
  const engine::Mesh* ribbon =
      generator->GetGroundPath()->GetComponent<engine::MeshFilter>()->sharedMesh().get();
  ASSERT_TRUE(ribbon);
  EXPECT_GT(ribbon->triangles().size(), 0u);
  // Level 50 of four environments: sorted position 2.
  EXPECT_EQ(generator->GetCurrentEnviro()->m_Order, 2);
  EXPECT_EQ(generator->m_GroundRenderer->material(), generator->GetCurrentEnviro()->m_GroundMat);
  ASSERT_TRUE(engine::Camera::main());
  EXPECT_EQ(engine::Camera::main()->m_BackgroundColor, generator->GetCurrentEnviro()->m_SkyColor);
}

TEST_F(LevelDataTest, TheShippedLevelDataKeepsTheRules) {
  engine::Scene gameScene("Game", 1, false);
  engine::AssetDatabase::BuildScene(gameScene, "Game");
  engine::DataReport report;
  CheckLevelData(gameScene, report);
  // The streamed message is evaluated only when the check fails, so front() is not called on a
  // passing report.
  EXPECT_TRUE(report.ok()) << report.Lines().front();
}

TEST_F(LevelDataTest, ValidationNamesEachBrokenRule) {
  engine::Scene gameScene("Game", 1, false);
  // The references not assigned below stay unset, which accounts for four of the messages. The
  // path width, the reversed offset range and the two chest faults account for the other four.
  auto* generator = gameScene.CreateGameObject("LevelGenerator")->AddComponent<LevelGenerator>();
  auto* chest = gameScene.CreateGameObject("Chest")->AddComponent<Chest>();
  chest->m_OpenDuration = 0;
  generator->m_ChestPrefab = chest;
  generator->m_PointOffset = 10;
  generator->m_PathWidth = -2;
  generator->m_ControlOffsetRange = {5, 1};
  generator->m_GroundPathOffset = 0.5f;
  engine::DataReport report;
  CheckLevelData(gameScene, report);
  const std::vector<std::string> lines = report.Lines();
  for (const char* expected :
       {"scenes/Game.json: LevelGenerator.m_ProgressionData: expected a ProgressionData",
        "scenes/Game.json: LevelGenerator.m_EnemyGroup: expected an EnemyGroup template",
        "scenes/Game.json: LevelGenerator.m_GroundRenderer: expected the ground's MeshRenderer",
        "scenes/Game.json: LevelGenerator.m_GroundPathPrefab: expected a LineRendererPlus "
        "template whose m_MeshRenderer is set",
        "scenes/Game.json: LevelGenerator.m_PathWidth: expected a width above 0, found -2",
        "scenes/Game.json: LevelGenerator.m_ControlOffsetRange: expected the smallest offset "
        "first, found (5, 1)",
        "scenes/Game.json: LevelGenerator.m_ChestPrefab: expected a chest whose m_Animator has "
        "the state \"Open_chest\"",
        "scenes/Game.json: LevelGenerator.m_ChestPrefab: expected a chest whose m_OpenDuration "
        "is above 0, found 0"}) {
    // Each message must appear exactly once, so a rule that reports twice fails too.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1) << expected;
  }
  // Together with the loop above, this rules out any further message, for instance about the valid
  // m_PointOffset or m_GroundPathOffset.
  EXPECT_EQ(lines.size(), 8u);
}

}  // namespace
