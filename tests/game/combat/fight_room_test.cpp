// Allies in a fight step out of each other's room: two on one spot, a fallen neighbour, and
// a unit already within reach of its target.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/combat/ally_group.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_enemy_close.h"
#include "platform/physics/rigidbody.h"
#include "support/combat_world.h"

using namespace game;
using namespace testsupport;
using engine::Vector3;

namespace {

class FightRoomTest : public ::testing::Test {
 protected:
  // Two unmerged dinos of one army attacking a lone enemy at `enemyAt`.
  void SetUp() override {
    const auto* shipped = engine::AssetDatabase::Load<UnitData>("units/unit_data.json");
    tables = std::make_unique<UnitData>();
    tables->m_CloseAllyUnits = {shipped->m_CloseAllyUnits.front()};
    army = arena.Spawn<AllyGroup>("templates/groups/ally_group.json");
    army->m_UnitData = tables.get();
    army->Init(2, 0);
    first = army->GetCloseArmy()[0];
    second = army->GetCloseArmy()[1];
  }
  void Fight(Vector3 enemyAt) {
    auto* enemy = arena.Spawn<UnitEnemy_Close>(kEnemyClose, enemyAt);
    army->Attack(arena.Group("Enemies", {enemy}));
  }
  // The world keeps the body where its transform is.
  static void Place(Unit* unit, Vector3 at) { unit->transform()->SetPosition(at); }

  CombatWorld arena;
  std::unique_ptr<UnitData> tables;
  AllyGroup* army = nullptr;
  UnitAlly_Close* first = nullptr;
  UnitAlly_Close* second = nullptr;
};

TEST_F(FightRoomTest, TwoAlliesOnOneSpotRunOnWithoutLosingTheirPlace) {
  Fight({0, 0, 30});
  Place(first, {0, 0, 0});
  Place(second, {0, 0, 0});
  arena.world.RunGameSeconds(1);
  for (Unit* unit : {static_cast<Unit*>(first), static_cast<Unit*>(second)}) {
    const Vector3 at = unit->GetPosition();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.z)) << at.x << ", " << at.z;
    EXPECT_GT(at.z, 1) << "runs at its target";
  }
}

TEST_F(FightRoomTest, AFallenNeighbourPushesNobodyAside) {
  Fight({0, 0, 30});
  Place(first, {0, 0, 0});
  Place(second, {0.3f, 0, 0});
  second->Hit(100000);
  ASSERT_EQ(second->GetActionType(), Unit::ActionType::DIE);
  arena.world.RunGameSeconds(0.5f);
  EXPECT_NEAR(first->GetPosition().x, 0, 0.01f);
  EXPECT_GT(first->GetPosition().z, 0.5f);
}

TEST_F(FightRoomTest, WithinReachACrowdedUnitStepsAsideInsteadOfStandingStill) {
  Fight({0, 0, 1});
  Place(first, {0, 0, 0});
  Place(second, {0.3f, 0, 0});
  first->FixedUpdate();
  EXPECT_EQ(first->GetActionType(), Unit::ActionType::ATTACK);
  EXPECT_LT(first->m_Rigidbody->velocity().x, 0) << "away from its neighbour";
}

}  // namespace
