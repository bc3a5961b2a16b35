#include <gtest/gtest.h>

#include <vector>

#include "game/base/fsm_manager.h"
#include "game/base/save_manager.h"
#include "game/combat/ally_group.h"
#include "game/combat/enemy_group.h"
#include "game/combat/unit_enemy.h"
#include "game/flow/game_manager.h"
#include "platform/loop/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/game_stage.h"

using namespace game;

namespace {

// The real game scene of a level: its enemy groups wait down the path while the army
// marches, and Box2D should not pay for them until their fight starts.
class WaitingGroupRestTest : public ::testing::Test {
 protected:
  WaitingGroupRestTest() {
    testsupport::GameStage::SetTutorialsDone();
    engine::Preferences::SetInt(SaveManager::c_LevelSaveKey, 3);
    stage.LoadGame();
    stage.world.Step();
    groups = stage.world.scene().FindObjectsOfType<EnemyGroup>();
  }

  // How many of the group's living enemies Box2D steps.
  int Awake(const EnemyGroup& group) {
    auto& physics = stage.world.scene().Service<engine::PhysicsWorld>();
    int awake = 0;
    for (const UnitEnemy* enemy : group.GetEnemies())
      awake += physics.IsResting(*enemy->m_Rigidbody) ? 0 : 1;
    return awake;
  }
  // Frames until the next physics step has run.
  void StepPhysics() {
    const float before = engine::Time::fixedTime;
    while (engine::Time::fixedTime == before)
      stage.world.Step();
  }

  testsupport::GameStage stage;
  std::vector<EnemyGroup*> groups;
};

TEST_F(WaitingGroupRestTest, AGroupRestsWhileItWaitsAndWakesWithTheFirstStepOfItsFight) {
  ASSERT_GE(groups.size(), 2u);
  stage.world.RunGameSeconds(2);  // the slots are close; neighbours settle apart first
  for (const EnemyGroup* group : groups)
    EXPECT_EQ(Awake(*group), 0) << group->gameObject()->name() << " waits at rest";

  FSMManager::Instance()->ChangePhase(GamePhase::GAME);
  AllyGroup& army = *GameManager::Instance()->GetAllyGroup();
  while (!army.GetAttackTarget())
    stage.world.Step();
  const auto* fought = static_cast<const EnemyGroup*>(army.GetAttackTarget());
  ASSERT_EQ(fought, groups.front()) << "the first group down the path is fought first";
  StepPhysics();
  EXPECT_EQ(Awake(*fought), static_cast<int>(fought->GetEnemies().size()))
      << "every enemy runs at the army from the first step of the fight";
  for (size_t i = 1; i < groups.size(); ++i)
    EXPECT_EQ(Awake(*groups[i]), 0) << groups[i]->gameObject()->name() << " still waits";
}

}  // namespace
