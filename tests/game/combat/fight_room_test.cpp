// Allies in a fight step out of each other's room: two on one spot, a fallen neighbour, and
// a unit already within reach of its target, which leaves its prints beside its turned body.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/combat/ally_group.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_enemy_close.h"
#include "platform/fx/particle_system.h"
#include "platform/loop/time.h"
#include "platform/math/quaternion.h"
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

// A crowded unit in reach steps aside and faces its target in one step; its prints of that
// step lie beside the body as the step's turn towards its last way left it, before it faced.
TEST_F(FightRoomTest, WithinReachACrowdedUnitsPrintsLieBesideItsTurnedBody) {
  Fight({0, 0, 1});
  Place(first, {0, 0, 0});
  Place(second, {0.3f, 0, 0});
  first->FixedUpdate();  // steps aside along -x: its way for the next turn
  const engine::Quaternion faced = first->transform()->rotation();
  ASSERT_NE(first->GetFootprints(), nullptr);
  const std::size_t before = first->GetFootprints()->particles().size();

  // The whole scene three strides on, so that prints are due at the next step.
  const Vector3 on{-3 * first->m_FootprintsDistance, 0, 0};
  Place(first, first->transform()->position() + on);
  Place(second, second->transform()->position() + on);
  Unit* enemy = first->GetTargetUnit();
  ASSERT_NE(enemy, nullptr);
  Place(enemy, enemy->transform()->position() + on);
  first->FixedUpdate();

  const engine::Quaternion turned =
      engine::Quaternion::Lerp(faced, engine::Quaternion::LookRotation({-1, 0, 0}, Vector3::up()),
                               engine::Time::fixedDeltaTime * 15);
  const Vector3 side = (turned * Vector3::right()) * first->m_FootprintsOffset;
  const Vector3 at = first->transform()->position();
  const Vector3 lift = Vector3::up() * 0.2f;
  const auto& prints = first->GetFootprints()->particles();
  ASSERT_GT(prints.size(), before);
  for (std::size_t i = before; i < prints.size(); ++i) {
    const Vector3 print = prints[i].position;
    EXPECT_TRUE(print == at + side + lift || print == at - side + lift)
        << i << ": " << print.x << ", " << print.z;
  }
  Vector3 toEnemy = enemy->GetPosition() - first->transform()->position();
  toEnemy.y = 0;
  const engine::Quaternion facing = engine::Quaternion::LookRotation(toEnemy.normalized());
  EXPECT_EQ(first->transform()->rotation(), facing) << "then it faced its target";
  first->FixedUpdate();
  EXPECT_EQ(first->transform()->rotation(), facing) << "a step without prints";
}

// Out of reach a fighting unit runs at its target and turns a step's share towards its way.
TEST_F(FightRoomTest, OutOfReachAFightingUnitTurnsTowardsItsWay) {
  Fight({0, 0, 30});
  Place(first, {0, 0, 0});
  Place(second, {10, 0, 0});
  first->FixedUpdate();  // its way: straight on along +z
  const engine::Quaternion sideways = engine::Quaternion::Euler(0, 90, 0);
  first->transform()->SetRotation(sideways);
  first->FixedUpdate();
  EXPECT_EQ(
      first->transform()->rotation(),
      engine::Quaternion::Lerp(sideways, engine::Quaternion::LookRotation({0, 0, 1}, Vector3::up()),
                               engine::Time::fixedDeltaTime * 15));
}

}  // namespace
