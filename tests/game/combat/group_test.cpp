/*
 * Checks the rules shared by groups: merging levels, passing orders on to units, picking the
 * nearest target, healing, and dying with the last unit. Most of it uses hand-made groups of dinos
 * and calls the group directly, without stepping the world, so effects must show as soon as a call
 * returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/combat/group.h"
#include "game/combat/unit_ally_close.h"
#include "support/combat_world.h"

using namespace game;
using testsupport::kDino;

namespace {

// The cap is the highest level merging may reach. An empty start list stands for that many units
// at level 0; otherwise the units count is not used to build the list.
struct MergeCase {
  int units;
  int cap;
  std::vector<int> start;
  std::vector<int> merged;
};

TEST(MergeList, MergesEqualLevelsBelowTheCapFromTheHighestDown) {
  // Two equal levels become one of the next level. Seven units with cap 2 go from seven 0s to 1,
  // 1, 1, 0 and then 2, 1, 0. Twelve end as three 2s because the cap stops the last pair, and a
  // cap of 0 or below merges nothing.
  const std::vector<MergeCase> cases{
      {5, 1, {}, {1, 1, 0}},     {2, 1, {}, {1}},        {1, 1, {}, {0}},
      {7, 2, {}, {2, 1, 0}},     {3, 1, {}, {1, 0}},     {4, 2, {}, {2}},
      {4, 0, {}, {0, 0, 0, 0}},  {3, -1, {}, {0, 0, 0}}, {0, 1, {}, {}},
      {0, 1, {1, 0, 0}, {1, 1}}, {12, 2, {}, {2, 2, 2}},
  };
  for (const MergeCase& c : cases) {
    std::vector<int> list = c.start.empty() ? std::vector<int>(c.units, 0) : c.start;
    Group::MergeList(list, c.cap);
    EXPECT_EQ(list, c.merged) << c.units << " units, cap " << c.cap;
  }
}

class GroupTest : public ::testing::Test {
 protected:
  Unit* Dino(engine::Vector3 position = {}) { return arena.Spawn<UnitAlly_Close>(kDino, position); }
  testsupport::CombatWorld arena;
};

struct DeathRecorder {
  std::vector<Group*> died;
  void OnGroupDied(Group* group) { died.push_back(group); }
};

TEST_F(GroupTest, TheLastUnitsDeathKillsTheGroupOnceAndCarriesTheGroup) {
  Unit* first = Dino();
  Unit* second = Dino({3, 0, 0});
  auto* group = arena.Group("Group", {first, second});
  DeathRecorder recorder;
  group->onGroupDied.Add(&recorder, &DeathRecorder::OnGroupDied);
  first->Hit(1000);
  EXPECT_TRUE(recorder.died.empty());
  second->Hit(1000);
  ASSERT_EQ(recorder.died.size(), 1u);
  EXPECT_EQ(recorder.died[0], group);
  // Dead units leave this list, unlike the enemy list of an enemy group.
  EXPECT_TRUE(group->GetUnits().empty());
}

TEST_F(GroupTest, UnregisteringTheLastUnitDoesNotKillTheGroup) {
  Unit* only = Dino();
  auto* group = arena.Group("Group", {only});
  DeathRecorder recorder;
  group->onGroupDied.Add(&recorder, &DeathRecorder::OnGroupDied);
  // Taking a unit out empties the group without a death, so the event must stay silent.
  group->UnregisterUnit(only);
  EXPECT_TRUE(group->GetUnits().empty());
  EXPECT_TRUE(recorder.died.empty());
}

TEST_F(GroupTest, NearestTargetMeasuresIn3DAndGivesTiesToTheFirstRegistered) {
  Unit* left = Dino({-2, 0, 0});
  Unit* right = Dino({2, 0, 0});
  Unit* high = Dino({0, 0, 1.5f});
  high->transform()->SetPosition({0, 5, 1.5f});
  auto* group = arena.Group("Group", {left, right, high});
  // Left and right are both 2 away, and the one registered first wins. Seen from above, the third
  // unit is only 1.5 away, but its height of 5 puts it at about 5.2.
  EXPECT_EQ(group->GetNearestTarget({0, 0, 0}), left);
  EXPECT_EQ(group->GetNearestTarget({1, 0, 0}), right);
  EXPECT_EQ(group->GetNearestTarget({0, 4, 1.5f}), high);
  group->UnregisterUnit(left);
  group->UnregisterUnit(right);
  group->UnregisterUnit(high);
  EXPECT_EQ(group->GetNearestTarget({0, 0, 0}), nullptr);
}

TEST_F(GroupTest, OrdersReachEveryUnitWithTheMatchingUnitAction) {
  Unit* first = Dino();
  Unit* second = Dino({3, 0, 0});
  auto* group = arena.Group("Group", {first, second});
  group->ChangeAction(Group::ActionType::WIN);
  EXPECT_EQ(group->GetActionType(), Group::ActionType::WIN);
  // The two enums number the same action differently, 3 for the group and 4 for the unit, so an
  // order has to be translated, not cast.
  EXPECT_EQ(static_cast<int>(group->GetActionType()), 3);
  for (Unit* unit : {first, second}) {
    EXPECT_EQ(unit->GetActionType(), Unit::ActionType::WIN);
    EXPECT_EQ(static_cast<int>(unit->GetActionType()), 4);
  }
  group->ChangeAction(Group::ActionType::MOVE);
  EXPECT_EQ(first->GetActionType(), Unit::ActionType::MOVE);
  group->Init(0, 0);
  EXPECT_EQ(second->GetActionType(), Unit::ActionType::IDLE);
  EXPECT_EQ(group->GetActionType(), Group::ActionType::IDLE);
}

TEST_F(GroupTest, AttackRecordsTheTargetAndTheTargetsDeathClearsItButKeepsTheOrder) {
  Unit* attacker = Dino();
  Unit* defender = Dino({10, 0, 0});
  auto* attackers = arena.Group("Attackers", {attacker});
  auto* defenders = arena.Group("Defenders", {defender});
  attackers->Attack(defenders);
  EXPECT_TRUE(attackers->IsAttacking());
  EXPECT_EQ(attackers->GetAttackTarget(), defenders);
  EXPECT_EQ(attacker->GetTarget(), defenders);
  // The unit's place ahead of the group matters: the fight tests rely on units leaving the fight
  // before their group reacts.
  EXPECT_EQ(defenders->onGroupDied.Count(), 2);  // the unit, then the group
  defender->Hit(1000);
  EXPECT_EQ(attackers->GetAttackTarget(), nullptr);
  // Only the target is cleared. The attack order stands until someone gives a new one.
  EXPECT_TRUE(attackers->IsAttacking());
  // Both subscribers removed themselves while the event was still calling them, so the event has
  // to cope with removal during a call.
  EXPECT_EQ(defenders->onGroupDied.Count(), 0);
}

TEST_F(GroupTest, CanBeHealedOnceAnyUnitLostLifeAndHealReachesEveryUnit) {
  Unit* first = Dino();
  Unit* second = Dino({3, 0, 0});
  auto* group = arena.Group("Group", {first, second});
  EXPECT_FALSE(group->CanBeHealed());
  second->Hit(3);
  // One hurt unit is enough, even with the first at full life. After Heal the answer turns false
  // only if no unit is short of life any more.
  EXPECT_TRUE(group->CanBeHealed());
  group->Heal(1);
  EXPECT_FALSE(group->CanBeHealed());
  EXPECT_EQ(second->GetLife(), second->GetLifeCount());
}

}  // namespace
