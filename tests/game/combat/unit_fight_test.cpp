/*
 * Puts units through single fight steps and checks when they strike, shoot, run or stand still.
 * The fixture sets one attacker on a group of one enemy; a test places the enemy, then calls
 * StepAt, which sets the game clock and runs that unit's own FixedUpdate. The physics world does
 * not advance there, so distances stay as placed and a velocity is only read, not travelled. The
 * last two tests step the whole world instead, so bodies really move and collide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/combat/bullet.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/combat/unit_data.h"
#include "game/combat/unit_enemy_close.h"
#include "game/combat/unit_enemy_distant.h"
#include "platform/anim/animator.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"
#include "support/combat_world.h"

using namespace game;
using namespace testsupport;
using engine::Vector3;

namespace {

class UnitFightTest : public ::testing::Test {
 protected:
  // One attacker of range 1 against one enemy of defense offset 0.5, placed by the test.
  void SetUp() override {
    // The attack order is already given when a test starts. At 10 away the enemy is far beyond the
    // reach of 1.5, so nothing lands until a test moves it closer.
    attacker = arena.Spawn<UnitAlly_Close>(kDino);
    attacker->m_AttackRange = 1;
    attacker->m_AttackRate = 1;
    enemy = arena.Spawn<UnitEnemy_Close>(kEnemyClose, {10, 0, 0});
    enemy->m_DefenseOffset = 0.5f;
    enemies = arena.Group("Enemies", {enemy});
    attacker->Attack(enemies);
  }
  // One physics step of the attacker at game time `now`, without moving anything.
  void StepAt(Unit* unit, float now) {
    engine::Time::time = now;
    unit->FixedUpdate();
  }
  float Speed(Unit* unit) { return unit->m_Rigidbody->velocity().magnitude(); }

  CombatWorld arena;
  UnitAlly_Close* attacker = nullptr;
  UnitEnemy_Close* enemy = nullptr;
  HandGroup* enemies = nullptr;
};

TEST_F(UnitFightTest, CloseReachExcludesItsBoundaryAndIgnoresHeight) {
  // The cases lie on both sides of 1.5: (1, -3, 1) is sqrt(2) = 1.41 away on the ground and
  // strikes, while (1.25, 0, 1) is 1.60 away and does not, though neither coordinate alone exceeds
  // 1.5.
  struct Case {
    Vector3 enemyAt;
    bool strikes;
  };
  // Reach: range 1 + defense 0.5, measured in the ground plane.
  for (const Case& c :
       {Case{{1.5f, 0, 0}, false}, Case{{1.4f, 0, 0}, true}, Case{{0, 5, 1}, true},
        Case{{1, -3, 1}, true}, Case{{1.25f, 0, 1}, false}, Case{{0, 0, -1.5f}, false}}) {
    const int before = enemy->GetLife();
    enemy->transform()->SetPosition(c.enemyAt);
    // Two seconds on is more than the rate of 1, so a strike in the case before cannot hold this
    // one back.
    StepAt(attacker, engine::Time::time + 2);
    EXPECT_EQ(enemy->GetLife() < before, c.strikes) << c.enemyAt.x << " " << c.enemyAt.y;
    EXPECT_EQ(attacker->GetAnimation(), c.strikes ? Unit::Animation::ATTACK : Unit::Animation::RUN);
    EXPECT_EQ(Speed(attacker) == 0, c.strikes);
  }
}

TEST_F(UnitFightTest, StrikesLandAtMostOncePerAttackRate) {
  enemy->transform()->SetPosition({1, 0, 0});
  const int full = enemy->GetLife();
  const int damage = attacker->GetDamage();
  // The step at 1.9 is 0.4 after the first strike and the one at 3.0 is 0.49 after the second, so
  // neither costs life.
  for (float now : {1.5f, 1.9f, 2.5f, 2.5f, 2.51f, 3.0f}) {
    StepAt(attacker, now);
  }
  // 1.5 strikes; 2.5 is exactly one rate later and waits; 2.51 strikes.
  EXPECT_EQ(enemy->GetLife(), full - 2 * damage);
  StepAt(attacker, 3.52f);
  EXPECT_EQ(enemy->GetLife(), full - 3 * damage);
  // Every strike shows its effect at the attacker's hit spot.
  const Vector3 spot = attacker->m_HitFXSpot->position();
  EXPECT_EQ(arena.CopiesOf("templates/fx/hit.json"), std::vector<Vector3>(3, spot));
}

TEST_F(UnitFightTest, TheFirstStrikeWaitsUntilOneRateHasPassedSinceTheStart) {
  enemy->transform()->SetPosition({1, 0, 0});
  const int full = enemy->GetLife();
  // The wait counts from time 0: at 0.5 the unit is in reach and already shows its attack, but the
  // blow is held back until more than 1 has passed.
  StepAt(attacker, 0.5f);
  EXPECT_EQ(enemy->GetLife(), full);
  EXPECT_EQ(attacker->GetAnimation(), Unit::Animation::ATTACK);
  StepAt(attacker, 1.01f);
  EXPECT_LT(enemy->GetLife(), full);
}

TEST_F(UnitFightTest, ACloseUnitFacesItsTargetInTheGroundPlane) {
  // With the height kept, the direction would be about (0, 0.95, 0.32) and tip the unit backwards;
  // dropping it leaves (0, 0, 1).
  enemy->transform()->SetPosition({0, 3, 1});
  StepAt(attacker, 2);
  EXPECT_TRUE(engine::Approximately(attacker->transform()->forward(), {0, 0, 1}, 1e-5f));
}

TEST_F(UnitFightTest, WhenTheEngagedUnitDiesTheNextNearestIsEngagedWithoutLeavingAttack) {
  auto* farther = arena.Spawn<UnitEnemy_Close>(kEnemyClose, {0, 0, 4});
  enemies->RegisterUnit(farther);
  enemy->transform()->SetPosition({1, 0, 0});
  StepAt(attacker, 2);
  EXPECT_EQ(attacker->GetTargetUnit(), enemy);
  enemy->Hit(1000);
  // The target is chosen anew in this step. The other enemy is 4 away, beyond 1.5, so the unit
  // runs along +z while its action stays ATTACK.
  StepAt(attacker, 2.1f);
  EXPECT_EQ(attacker->GetTargetUnit(), farther);
  EXPECT_EQ(attacker->GetActionType(), Unit::ActionType::ATTACK);
  EXPECT_EQ(attacker->GetAnimation(), Unit::Animation::RUN);
  EXPECT_GT(attacker->m_Rigidbody->velocity().z, 0);
}

TEST_F(UnitFightTest, ADistantUnitShootsOnlyStrictlyInsideItsRangeWhateverTheDefense) {
  auto* archer = arena.Spawn<UnitAlly_Distant>(kArcher);
  archer->m_AttackRange = 6;
  archer->Attack(enemies);
  // If this offset were added as it is for a close unit, the range would be 6 + 3 = 9 and the
  // enemy at 6 would be shot.
  enemy->m_DefenseOffset = 3;
  const auto bullets = [&] { return arena.world.scene().FindObjectsOfType<Bullet>().size(); };
  enemy->transform()->SetPosition({6, 0, 0});
  StepAt(archer, 2);
  EXPECT_EQ(bullets(), 0u);
  EXPECT_EQ(archer->GetAnimation(), Unit::Animation::RUN);
  enemy->transform()->SetPosition({5.5f, 0, 0});
  StepAt(archer, 2.1f);
  ASSERT_EQ(bullets(), 1u);
  Bullet* bullet = arena.world.scene().FindObjectOfType<Bullet>();
  EXPECT_EQ(bullet->GetDamage(), archer->GetDamage());
  EXPECT_EQ(bullet->gameObject()->layer(), engine::Layers::NameToLayer("AllyBullet"));
  EXPECT_TRUE(engine::Approximately(
      bullet->transform()->position(),
      archer->m_BulletSpot->position() + Vector3::up() * archer->m_BulletSpot->localPosition().y,
      1e-3f));
  // Only 0.1 after the shot, the archer is still waiting out its attack rate.
  StepAt(archer, 2.2f);
  EXPECT_EQ(bullets(), 1u);
}

TEST_F(UnitFightTest, EnemiesShootOnTheEnemyLayer) {
  auto* shooter = arena.Spawn<UnitEnemy_Distant>(kEnemyDistant, {3, 0, 0});
  auto* allies = arena.Group("Allies", {attacker});
  shooter->Attack(allies);
  StepAt(shooter, 2);
  Bullet* bullet = arena.world.scene().FindObjectOfType<Bullet>();
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->gameObject()->layer(), engine::Layers::NameToLayer("EnemyBullet"));
}

TEST_F(UnitFightTest, IdleUnitsStandStillAndAttackingEnemiesRunAtTheirTarget) {
  // The enemy has no order yet. The leftover speed shows that an idle step brakes a body rather
  // than letting it drift.
  enemy->m_Rigidbody->SetVelocity({1, 0, 0});
  StepAt(enemy, 1);
  EXPECT_EQ(Speed(enemy), 0);
  attacker->ChangeAction(Unit::ActionType::IDLE);
  attacker->m_Rigidbody->SetVelocity({0, 0, 1});
  StepAt(attacker, 1);
  EXPECT_EQ(Speed(attacker), 0);
  auto* allies = arena.Group("Allies", {attacker});
  enemy->Attack(allies);
  StepAt(enemy, 1.1f);
  EXPECT_LT(enemy->m_Rigidbody->velocity().x, 0);
}

TEST_F(UnitFightTest, OutOfReachTheUnitRunsAtItsTargetAndInReachItStrikes) {
  // A reference, so the list seen here grows as the world steps; with a copy the loop below would
  // never find a later trigger.
  const auto& sent = attacker->GetComponent<engine::Animator>()->sentTriggers();
  arena.world.RunGameSeconds(0.5f);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), "Run");
  while (std::find(sent.begin(), sent.end(), "Attack") == sent.end() && engine::Time::time < 10)
    arena.world.Step();
  EXPECT_LT(engine::Time::time, 10) << "never came within reach";
}

// In the real physics world: bodies stop at the sum of their radii, so a strike's reach must
// lie beyond it, or two big units push each other along and the fight never ends.
TEST(CloseReachTest, EveryCloseTemplateStrikesEveryOpposingTemplateItRunsInto) {
  CombatWorld arena;
  const auto* data = engine::AssetDatabase::Load<UnitData>("units/unit_data.json");
  std::vector<Unit*> allies, enemies;
  for (const auto& unit : data->m_CloseAllyUnits)
    allies.push_back(unit.get());
  for (const auto& unit : data->m_DistantAllyUnits)
    allies.push_back(unit.get());
  for (const auto& unit : data->m_CloseEnemyUnits)
    enemies.push_back(unit.get());
  for (const auto& unit : data->m_DistantEnemyUnits)
    enemies.push_back(unit.get());
  const auto duel = [&](const Unit& attackerTemplate, const Unit& targetTemplate) {
    // These handles turn null when their object is destroyed: within four seconds the target may
    // die and be removed, which also counts as reached.
    const engine::Ref<Unit> target =
        engine::Instantiate(targetTemplate, {0, 0, 4}, engine::Quaternion::identity());
    const engine::Ref<Unit> attacker = engine::Instantiate(attackerTemplate);
    const engine::Ref<HandGroup> side = arena.Group("Target", {target.get()});
    attacker->Attack(side.get());
    const int full = target->GetLife();
    arena.world.RunGameSeconds(4);
    EXPECT_TRUE(!target || target->GetLife() < full)
        << attackerTemplate.gameObject()->name() << " never reached "
        << targetTemplate.gameObject()->name();
    for (engine::Behaviour* gone : {static_cast<engine::Behaviour*>(attacker.get()),
                                    static_cast<engine::Behaviour*>(target.get()),
                                    static_cast<engine::Behaviour*>(side.get())}) {
      if (gone)
        engine::Destroy(gone->gameObject());
    }
    // Destruction takes effect in a step, and the next duel starts on the same spots, so both
    // bodies must be gone by then.
    arena.world.Step();
  };
  // Only close units attack here, but the opposing list holds distant units too, since their
  // bodies can also stop an attacker short.
  for (const auto& close : data->m_CloseAllyUnits) {
    for (const Unit* target : enemies)
      duel(*close, *target);
  }
  for (const auto& close : data->m_CloseEnemyUnits) {
    for (const Unit* target : allies)
      duel(*close, *target);
  }
}

}  // namespace
