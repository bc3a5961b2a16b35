/*
 * Marches an army along a path that the level generator builds from shipped data, and compares the
 * army's distance and pose with what the generator gives for the same distance. Outside play the
 * army stands still; on the march its distance grows with time, and in a fight it is taken from
 * where the units are. The level has to be complete before the army is spawned, and the march
 * starts with the GAME phase.
 */
#include <gtest/gtest.h>

#include "game/base/save_manager.h"
#include "game/combat/ally_group.h"
#include "game/combat/enemy_group.h"
#include "game/combat/unit_ally.h"
#include "game/level/chest.h"
#include "game/level/level_generator.h"
#include "game/level/line_renderer_plus.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/prefs/preferences.h"
#include "support/combat_world.h"

using namespace game;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The army on a level laid out by the real level generator from the shipped data.
class AllyMarchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Preferences are opened in a temporary directory before the save manager is created, which
    // keeps the tests away from real saved data.
    engine::Preferences::Open(save.File("prefs.sqlite"));
    engine::Scene& scene = arena.world.scene();
    // The generator's fields are filled in between BeginBuild and EndBuild, so they are all set
    // when the scene goes live. The check after EndBuild stops the test if no path came of it.
    scene.BeginBuild();
    arena.world.Create("SaveManager")->AddComponent<SaveManager>();
    level = arena.world.Create("LevelGenerator")->AddComponent<LevelGenerator>();
    level->m_ProgressionData =
        engine::AssetDatabase::Load<ProgressionData>("progression/progression.json");
    level->m_EnemyGroup =
        engine::AssetDatabase::Load<EnemyGroup>("templates/groups/enemy_group.json");
    level->m_PointOffset = 25;
    level->m_PathWidth = 8;
    level->m_ControlOffsetRange = {4, 10};
    level->m_ChestDistanceOffset = 12;
    level->m_GroundPathOffset = 0.5f;
    level->m_ChestPrefab = engine::AssetDatabase::Load<Chest>("templates/level/chest.json");
    level->m_GroundRenderer =
        arena.world.Create("Ground", level->transform())->AddComponent<engine::MeshRenderer>();
    level->m_GroundPathPrefab =
        engine::AssetDatabase::Load<LineRendererPlus>("templates/level/ground_path.json");
    scene.EndBuild();
    ASSERT_NE(level->GetPath(), nullptr);
    army = arena.Spawn<AllyGroup>("templates/groups/ally_group.json");
    army->Init(2, 1);
  }
  void TearDown() override { engine::Preferences::Close(); }

  // Slots are computed from the army's present pose, so the tolerance is how far a unit may lag
  // behind a moving army.
  void ExpectUnitsInTheirSlots(float tolerance) {
    for (Unit* unit : army->GetUnits()) {
      auto* ally = static_cast<UnitAlly*>(unit);
      const Vector3 slot = army->GetPosition(ally->GetGeneratorIndex(), ally->GetPoint());
      EXPECT_LT(Vector3::Distance(ally->transform()->position(), slot), tolerance);
    }
  }

  // Declared before the world so that it is destroyed after it.
  testsupport::TempDir save;
  testsupport::CombatWorld arena;
  LevelGenerator* level = nullptr;
  AllyGroup* army = nullptr;
};

TEST_F(AllyMarchTest, TheArmyMarchesAlongThePathByDistanceOnlyDuringPlay) {
  EXPECT_EQ(army->GetElapsedDistance(), level->GetStartDistance());
  arena.world.RunGameSeconds(1);
  EXPECT_EQ(army->GetElapsedDistance(), level->GetStartDistance());

  arena.EnterPhase(GamePhase::GAME);
  const float start = engine::Time::time;
  arena.world.RunGameSeconds(2);
  // Uses the time that really passed instead of the nominal 2 seconds, since the run consists of
  // whole frames.
  const float expected =
      level->GetStartDistance() + army->m_MoveSpeed * (engine::Time::time - start);
  EXPECT_NEAR(army->GetElapsedDistance(), expected, 1e-2f);
  Vector3 position;
  Quaternion rotation;
  bool done = false;
  // Asks the path for the pose at the army's distance with no sideways offset; the army node must
  // stand exactly there.
  level->MoveAlongPath(army->GetElapsedDistance(), 0, position, rotation, done);
  EXPECT_TRUE(engine::Approximately(army->transform()->position(), position, 1e-3f));
  EXPECT_TRUE(engine::Approximately(army->transform()->rotation(), rotation, 1e-4f));
  ExpectUnitsInTheirSlots(1.5f);
}

TEST_F(AllyMarchTest, AtTheEndOfThePathTheArmyStaysAndItsUnitsGatherInTheirSlots) {
  // At this speed 3 seconds cover up to 1200 units, which takes the army to the end of the path.
  army->m_MoveSpeed = 400;
  arena.EnterPhase(GamePhase::GAME);
  arena.world.RunGameSeconds(3);
  const float end = army->GetElapsedDistance();
  const Vector3 at = army->transform()->position();
  // If there were any path left, 15 seconds at speed 4 would add up to 60 to the distance, so an
  // unchanged value shows that the end was reached.
  army->m_MoveSpeed = 4;
  for (Unit* unit : army->GetUnits())
    static_cast<UnitAlly*>(unit)->m_MoveSpeed = 40;  // catch up quickly
  arena.world.RunGameSeconds(15);
  EXPECT_EQ(army->GetElapsedDistance(), end);
  EXPECT_EQ(army->transform()->position(), at);
  EXPECT_EQ(army->GetActionType(), Group::ActionType::MOVE);
  // The army has stopped, so the units can close up further than the 1.5 allowed during the march.
  ExpectUnitsInTheirSlots(0.5f);
}

TEST_F(AllyMarchTest, InAFightTheArmyNodeFollowsItsUnitsAndMarchingResumesFromThere) {
  arena.EnterPhase(GamePhase::GAME);
  arena.world.RunGameSeconds(1);
  const float marched = army->GetElapsedDistance();
  auto* far = arena.Group("Far");
  army->Attack(far);  // no enemy to reach: the units stand where they are
  // Pushes the units away from the army node. During a fight the node must go to them instead of
  // calling them back, so its distance becomes that of the path point nearest to their mean
  // position.
  for (Unit* unit : army->GetUnits())
    unit->transform()->Translate({0, 0, 30});
  arena.world.Step(2);
  Vector3 position;
  Quaternion rotation;
  const float nearest = level->GetNearestDistance(army->GetAveragePosition(), position, rotation);
  EXPECT_NEAR(army->GetElapsedDistance(), nearest, 1e-3f);
  // The bound is well below the push of 30, because distance along the path need not grow by the
  // same amount.
  EXPECT_GT(army->GetElapsedDistance(), marched + 10);
  army->StartMove();
  arena.world.Step();
  // One frame of marching must add a little to the nearest distance. A march resumed from the old
  // distance would fall more than 10 short.
  EXPECT_GT(army->GetElapsedDistance(), nearest);
  EXPECT_LT(army->GetElapsedDistance(), nearest + 1);
}

}  // namespace
