/*
 * Checks how an enemy group fills itself from a table of templates. Init merges the requested
 * counts into levels, creates one enemy for each resulting level in a free slot of the group's
 * generator, and the group then answers for rewards, orders and its own death. The fixture cuts
 * the shipped table to a chosen number of levels, hands it to a spawned group, and the tests call
 * Init or RegisterUnit on it. The table has to be in place before either call that reads it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "game/combat/enemy_group.h"
#include "game/combat/unit_enemy_close.h"
#include "game/combat/unit_enemy_distant.h"
#include "packages/custom/point_generator.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "support/combat_world.h"

using namespace game;
using namespace testsupport;
using engine::Vector3;

namespace {

constexpr const char* kEnemyGroup = "templates/groups/enemy_group.json";

class EnemyGroupTest : public ::testing::Test {
 protected:
  // The shipped templates, the first `levels` of each kind.
  UnitData* Tables(size_t levels) {
    const auto* shipped = engine::AssetDatabase::Load<UnitData>("units/unit_data.json");
    // A call frees the table of the call before, while groups hold only a raw pointer. Run Init on
    // one group before asking for the next table, as the tests below do.
    tables = std::make_unique<UnitData>();
    tables->m_CloseEnemyUnits = shipped->m_CloseEnemyUnits;
    tables->m_DistantEnemyUnits = shipped->m_DistantEnemyUnits;
    // The length of these lists limits merging: with two templates, levels 0 and 1 exist and equal
    // pairs merge once; with one, enemies stay at level 0. The resize works on the copy, so the
    // loaded asset keeps its full lists.
    tables->m_CloseEnemyUnits.resize(levels);
    tables->m_DistantEnemyUnits.resize(levels);
    tables->m_CloseUnitLife = shipped->m_CloseUnitLife;
    tables->m_DistantUnitLife = shipped->m_DistantUnitLife;
    tables->m_CloseUnitDamage = shipped->m_CloseUnitDamage;
    tables->m_DistantUnitDamage = shipped->m_DistantUnitDamage;
    return tables.get();
  }
  EnemyGroup* Group(UnitData* data, Vector3 at = {0, 0, 30}) {
    EnemyGroup* group = arena.Spawn<EnemyGroup>(kEnemyGroup, at);
    group->m_UnitData = data;
    return group;
  }
  static std::vector<int> Levels(EnemyGroup* group) {
    std::vector<int> levels;
    for (UnitEnemy* enemy : group->GetEnemies())
      levels.push_back(enemy->m_Level);
    return levels;
  }

  CombatWorld arena;
  std::unique_ptr<UnitData> tables;
};

TEST_F(EnemyGroupTest, InitMergesEachKindAndCreatesCloseEnemiesFirst) {
  EnemyGroup* group = Group(Tables(2));
  group->Init(5, 2);
  // Five close enemies at level 0 pair up into two of level 1 with one left over, giving 1, 1, 0.
  // The two distant ones merge into a single level 1, which comes last because close enemies are
  // created first.
  EXPECT_EQ(Levels(group), (std::vector<int>{1, 1, 0, 1}));
  const auto enemies = group->GetEnemies();
  // The cast yields null for another type, so equality holds only if the first enemy really is a
  // close one.
  EXPECT_EQ(enemies[0], dynamic_cast<UnitEnemy_Close*>(enemies[0]));
  EXPECT_NE(dynamic_cast<UnitEnemy_Distant*>(enemies[3]), nullptr);
  EXPECT_EQ(group->GetUnits().size(), 4u);
  EXPECT_EQ(group->GetActionType(), Group::ActionType::IDLE);

  EnemyGroup* single = Group(Tables(2));
  single->Init(1, 0);
  EXPECT_EQ(Levels(single), (std::vector<int>{0}));
  // With a single template there is no level to merge into, so four requested enemies stay four.
  EnemyGroup* unmerged = Group(Tables(1));
  unmerged->Init(4, 0);
  EXPECT_EQ(Levels(unmerged), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(EnemyGroupTest, EnemiesStandInDistinctRandomSlotsFacingTheArmyAndStayIdle) {
  EnemyGroup* first = Group(Tables(1), {0, 0, 30});
  first->Init(6, 0);
  // Same place and same counts as the first group, so a difference between the two can come only
  // from the random choice of slots.
  EnemyGroup* second = Group(Tables(1), {0, 0, 30});
  second->Init(6, 0);

  std::set<std::pair<float, float>> slots;
  std::vector<Vector3> firstPlaces, secondPlaces;
  for (UnitEnemy* enemy : first->GetEnemies()) {
    const Vector3 p = enemy->transform()->position();
    // The insert reports false when the position is already in the set, which would mean two
    // enemies share a slot.
    EXPECT_TRUE(slots.insert({p.x, p.z}).second);
    EXPECT_TRUE(engine::Approximately(enemy->transform()->forward(), {0, 0, -1}, 1e-5f));
    EXPECT_EQ(enemy->GetActionType(), Unit::ActionType::IDLE);
    EXPECT_LT(Vector3::Distance(p, {0, 0, 30}), 4);
    firstPlaces.push_back(p);
  }
  for (UnitEnemy* enemy : second->GetEnemies())
    secondPlaces.push_back(enemy->transform()->position());
  EXPECT_NE(firstPlaces, secondPlaces);
}

TEST_F(EnemyGroupTest, RandomDrawsArePerEnemy) {
  EnemyGroup* group = Group(Tables(2));
  const engine::RandomState before = engine::Random::State();
  group->Init(3, 2);  // [1, 0] close, [1] distant: three enemies
  const engine::RandomState after = engine::Random::State();
  // Rewinding the generator and drawing three times by hand must end in the same state as Init
  // did. Five requested units merge into three, so one draw per requested unit, or an extra draw
  // per group, would fail here.
  engine::Random::SetState(before);
  for (int i = 0; i < 3; ++i)
    engine::Random::NextUInt();
  EXPECT_EQ(engine::Random::State(), after);
}

TEST_F(EnemyGroupTest, TheGroupSumsItsEnemiesRewardsAndDiesWithItsLastEnemy) {
  // Rewards of 2, 3 and 5, set on inert copies of the shipped template.
  engine::GameObject* shelf = arena.world.Create("Shelf");
  shelf->SetActive(false);
  auto* original = engine::AssetDatabase::Load<UnitEnemy_Close>(kEnemyClose);
  EnemyGroup* group = Group(Tables(1));
  for (int reward : {2, 3, 5}) {
    UnitEnemy* prefab = engine::Instantiate(*original, shelf->transform());
    prefab->m_SCReward = reward;
    prefab->m_HCReward = 1;
    // Registration returns the created enemy, or null when no slot is free, so this also proves
    // that all three fit.
    ASSERT_NE(group->RegisterUnit(prefab), nullptr);
  }
  EXPECT_EQ(group->GetSCReward(), 10);
  EXPECT_EQ(group->GetHCReward(), 3);
  int deaths = 0;
  group->onGroupDied.Add(&deaths, [&](game::Group* died) {
    EXPECT_EQ(died, group);
    ++deaths;
  });
  // Killing while looping works because the list keeps its dead. The callback must fire on the
  // third death only, not once per enemy.
  for (UnitEnemy* enemy : group->GetEnemies())
    enemy->Hit(1000);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(group->GetEnemies().size(), 3u);  // dead ones stay listed
}

TEST_F(EnemyGroupTest, MoreEnemiesThanSlotsCreatesWhatFitsAndWarnsOnce) {
  EnemyGroup* group = Group(Tables(1));
  group->gameObject()->SetName("Camp");
  // Read from the template instead of written as a number, so the test holds when the slot layout
  // changes.
  const int slots = static_cast<int>(group->m_Generator->m_Points.size());
  engine::LogCapture log;
  // Nothing merges with one level, so the request is slots + 5 in total. With 10 slots, for
  // example, 15 would be asked for and 10 created.
  group->Init(slots + 3, 2);
  EXPECT_EQ(static_cast<int>(group->GetEnemies().size()), slots);
  EXPECT_EQ(group->m_Generator->GetFreePointCount(), 0);
  // One warning covers the whole Init call, not one for each enemy left out.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("EnemyGroup \"Camp\" was asked for " + std::to_string(slots + 5) +
                           " enemies but has " + std::to_string(slots) + " free slots"));
  // A full group turns down direct registration as well, and its list stays as it was.
  EXPECT_EQ(group->RegisterUnit(tables->m_CloseEnemyUnits[0].get()), nullptr);
  EXPECT_EQ(static_cast<int>(group->GetEnemies().size()), slots);
}

TEST_F(EnemyGroupTest, MissingTemplatesAreReportedInsteadOfCrashing) {
  auto empty = std::make_unique<UnitData>();
  EnemyGroup* group = Group(empty.get());
  engine::LogCapture log;
  // Both counts are above zero so that both empty lists are looked up and reported; neither may
  // stop the other's message.
  group->Init(2, 1);
  EXPECT_TRUE(group->GetEnemies().empty());
  EXPECT_TRUE(log.Contains("UnitData.m_CloseEnemyUnits is empty"));
  EXPECT_TRUE(log.Contains("UnitData.m_DistantEnemyUnits is empty"));
}

TEST_F(EnemyGroupTest, AnEnemyWhoseArmyDiedTurnsIdleAndWinsWhenTheRunIsLost) {
  EnemyGroup* group = Group(Tables(1), {0, 0, 3});
  group->Init(1, 0);
  UnitEnemy* enemy = group->GetEnemies()[0];
  Unit* ally = arena.Spawn<UnitAlly_Close>(kDino);
  auto* army = arena.Group("Army", {ally});
  group->Attack(army);
  EXPECT_EQ(enemy->GetActionType(), Unit::ActionType::ATTACK);
  // The only ally's death is also its group's death, which is what makes the enemy drop its target
  // and go idle.
  ally->Hit(1000);
  EXPECT_EQ(enemy->GetActionType(), Unit::ActionType::IDLE);
  EXPECT_EQ(enemy->GetTarget(), nullptr);
  // No order is given to the group here: the phase change alone makes the idle enemy celebrate and
  // become blocked.
  arena.EnterPhase(GamePhase::WAIT_TO_FAILURE);
  EXPECT_EQ(enemy->GetActionType(), Unit::ActionType::WIN);
  EXPECT_TRUE(enemy->IsBlocked());
}

}  // namespace
