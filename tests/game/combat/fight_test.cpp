#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/ally_group.h"
#include "game/combat/enemy_group.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/combat/unit_enemy.h"
#include "packages/custom/point_generator_circle.h"
#include "packages/custom/point_generator_donut.h"
#include "platform/anim/animator.h"
#include "support/combat_world.h"

using namespace game;
using namespace testsupport;
using engine::Vector3;

namespace {

// The army, noting at its own target-death handler whether its units have left the fight.
class WatchedArmy : public AllyGroup {
 public:
  std::vector<std::string>* journal = nullptr;

 protected:
  // Looks at the units before calling the base handler, so the entry shows the state in which the
  // notification arrived. Units subscribe ahead of their group during Attack, so their targets
  // should already be null. The journal pointer must be set before a fight begins.
  void OnTargetDied(Group* target) override {
    bool unitsLeft = true;
    for (Unit* unit : GetUnits())
      unitsLeft = unitsLeft && unit->GetTarget() == nullptr;
    journal->push_back(unitsLeft ? "army after its units" : "army before its units");
    AllyGroup::OnTargetDied(target);
  }
};

// Stands in for the level run manager: it subscribes to both groups before the fight and
// reacts to their deaths as the game does.
class LevelRunStandIn {
 public:
  enum class OnEnemyDeath { MARCH_ON, WIN };

  // Subscribes at once, which puts these handlers ahead of those added by Attack. Nothing
  // unsubscribes them, so the object must stay alive as long as either group can still die.
  LevelRunStandIn(CombatWorld& arena, AllyGroup& army, EnemyGroup& enemies, OnEnemyDeath reaction)
      : m_Arena(arena), m_Army(army), m_Reaction(reaction) {
    enemies.onGroupDied.Add(this, &LevelRunStandIn::OnEnemyGroupDied);
    army.onGroupDied.Add(this, &LevelRunStandIn::OnAllyGroupDied);
  }
  std::vector<std::string> journal;
  bool enemiesDied = false;
  bool armyDied = false;

  void OnEnemyGroupDied(Group* group) {
    enemiesDied = true;
    // Starts false for an empty army, since the loop would otherwise leave it true with nobody
    // fighting.
    bool unitsStillFight = !m_Army.GetUnits().empty();
    for (Unit* unit : m_Army.GetUnits())
      unitsStillFight = unitsStillFight && unit->GetTarget() == group;
    journal.push_back(unitsStillFight && m_Army.GetAttackTarget() == group
                          ? "manager while everyone still fights"
                          : "manager late");
    if (m_Reaction == OnEnemyDeath::MARCH_ON) {
      // The new order is given in the middle of the death notification, while the units still hold
      // their target. Their own handlers run afterwards and must not overwrite it.
      m_Army.StartMove();
    } else {
      m_Army.ChangeAction(Group::ActionType::WIN);
      m_Arena.EnterPhase(GamePhase::WAIT_TO_SUCCESS);
    }
  }
  void OnAllyGroupDied(Group*) {
    armyDied = true;
    m_Arena.EnterPhase(GamePhase::WAIT_TO_FAILURE);
  }

 private:
  CombatWorld& m_Arena;
  AllyGroup& m_Army;
  OnEnemyDeath m_Reaction;
};

class FightTest : public ::testing::Test {
 protected:
  // An army like the shipped one, built here so that it can watch its own handlers.
  WatchedArmy* Army(int close, int distant) {
    engine::GameObject* node = arena.world.Create("Army");
    // The node stays inactive while the component gets its journal, table and slot generators, and
    // is switched on only when all are set. Init comes last because it needs both the table and
    // the slots.
    node->SetActive(false);
    auto* army = node->AddComponent<WatchedArmy>();
    army->journal = &armyJournal;
    army->m_UnitData = engine::AssetDatabase::Load<UnitData>("units/unit_data.json");
    auto* closeSlots = arena.world.Create("Close", node->transform())
                           ->AddComponent<CustomPackages::PointGeneratorCircle>();
    closeSlots->m_HalfAngle = 90;
    closeSlots->m_AngleDirection = 90;
    closeSlots->m_PointOffset = closeSlots->m_LineOffset = 1.2f;
    closeSlots->Generate();
    auto* distantSlots = arena.world.Create("Distant", node->transform())
                             ->AddComponent<CustomPackages::PointGeneratorDonut>();
    distantSlots->m_HalfAngle = 90;
    distantSlots->m_AngleDirection = 270;
    distantSlots->Generate();
    // Close slots come first and distant slots second; a unit's generator index refers to this
    // order.
    army->m_Generators = {closeSlots, distantSlots};
    node->SetActive(true);
    army->Init(close, distant);
    return army;
  }
  EnemyGroup* Enemies(int close, int distant, Vector3 at) {
    auto* group = arena.Spawn<EnemyGroup>("templates/groups/enemy_group.json", at);
    group->Init(close, distant);
    return group;
  }
  void Fight(AllyGroup* army, EnemyGroup* enemies) {
    arena.EnterPhase(GamePhase::GAME);
    army->Attack(enemies);
    enemies->Attack(army);
  }
  // The flag is taken by reference because it changes inside Step; a copy would stay false until
  // the time ran out. The limit counts game time, not real time. A failed assertion here leaves
  // only this helper, so the calling test goes on.
  void RunUntil(const bool& done, float seconds) {
    const float end = engine::Time::time + seconds;
    while (!done && engine::Time::time < end)
      arena.world.Step();
    ASSERT_TRUE(done);
  }
  static std::vector<UnitAlly*> Allies(AllyGroup* army) {
    std::vector<UnitAlly*> allies;
    // The cast relies on the army creating its units from the ally templates only.
    for (Unit* unit : army->GetUnits())
      allies.push_back(static_cast<UnitAlly*>(unit));
    return allies;
  }

  CombatWorld arena;
  std::vector<std::string> armyJournal;
};

TEST_F(FightTest, TheManagerHearsFirstThenTheUnitsThenTheArmyAndSurvivorsMarchBack) {
  WatchedArmy* army = Army(4, 2);
  EnemyGroup* enemies = Enemies(2, 1, {0, 0, 7});
  LevelRunStandIn manager(arena, *army, *enemies, LevelRunStandIn::OnEnemyDeath::MARCH_ON);
  Fight(army, enemies);
  RunUntil(manager.enemiesDied, 60);
  EXPECT_EQ(manager.journal, (std::vector<std::string>{"manager while everyone still fights"}));
  EXPECT_EQ(armyJournal, (std::vector<std::string>{"army after its units"}));
  EXPECT_EQ(army->GetAttackTarget(), nullptr);
  EXPECT_EQ(enemies->onGroupDied.Count(), 1);  // only the manager's subscription is left
  ASSERT_FALSE(army->GetUnits().empty());
  for (UnitAlly* ally : Allies(army)) {
    // The march order given by the manager has survived the units' and the army's own handlers.
    EXPECT_EQ(ally->GetActionType(), Unit::ActionType::MOVE);
    EXPECT_EQ(ally->GetTarget(), nullptr);
  }
  arena.world.RunGameSeconds(5);
  for (UnitAlly* ally : Allies(army)) {
    // Asked for after the run, since the slot has to be compared with where the ally stands now.
    const Vector3 slot = army->GetPosition(ally->GetGeneratorIndex(), ally->GetPoint());
    EXPECT_LT(Vector3::Distance(ally->transform()->position(), slot), 0.5f);
  }
}

TEST_F(FightTest, AfterTheLastGroupAlliesKeepTheirWin) {
  WatchedArmy* army = Army(4, 2);
  EnemyGroup* enemies = Enemies(2, 0, {0, 0, 7});
  LevelRunStandIn manager(arena, *army, *enemies, LevelRunStandIn::OnEnemyDeath::WIN);
  Fight(army, enemies);
  RunUntil(manager.enemiesDied, 60);
  ASSERT_FALSE(army->GetUnits().empty());
  // Gives later updates a chance to replace the celebration, which they must not do.
  arena.world.RunGameSeconds(1);
  for (UnitAlly* ally : Allies(army)) {
    EXPECT_EQ(ally->GetActionType(), Unit::ActionType::WIN);
    EXPECT_TRUE(ally->IsBlocked());
  }
}

TEST_F(FightTest, WhenTheArmyFallsEnemiesCelebrateThenStandIdle) {
  WatchedArmy* army = Army(1, 0);
  EnemyGroup* enemies = Enemies(12, 4, {0, 0, 6});
  LevelRunStandIn manager(arena, *army, *enemies, LevelRunStandIn::OnEnemyDeath::WIN);
  Fight(army, enemies);
  RunUntil(manager.armyDied, 60);
  EXPECT_EQ(arena.fsm->CurrentPhase(), GamePhase::WAIT_TO_FAILURE);
  arena.world.RunGameSeconds(1.5f);
  for (UnitEnemy* enemy : enemies->GetEnemies()) {
    // Enemies that fell in the fight stay in the list and never celebrate.
    if (enemy->GetActionType() == Unit::ActionType::DIE)
      continue;
    EXPECT_EQ(enemy->GetActionType(), Unit::ActionType::IDLE);
    EXPECT_EQ(enemy->GetTarget(), nullptr);
    const auto& sent = enemy->GetComponent<engine::Animator>()->sentTriggers();
    // Stops the test before the index below, because size() - 2 is unsigned and would wrap around
    // with fewer than two triggers.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2], "Win");
    EXPECT_EQ(sent.back(), "Idle");
  }
}

}  // namespace
