/*
 * Drives the game's run manager inside the loaded game scene and checks which enemy group the army
 * fights, when the level ends, which pickups are created and what a bonus key does. A shared
 * fixture writes the save, loads the scene, runs a frame and then hands tests the manager and the
 * level's groups. Tests stage a situation by moving groups or units, then either step the world or
 * read the result straight after a kill. Registration order matters throughout, because it decides
 * which of several groups in range is attacked. Two parameterised suites reuse the fixture for
 * tables of currency counts and bonus keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/combat/ally_group.h"
#include "game/combat/enemy_group.h"
#include "game/combat/unit.h"
#include "game/combat/unit_ally_close.h"
#include "game/economy/currency.h"
#include "game/flow/fsm_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/save_manager.h"
#include "game/level/level_generator.h"
#include "game/screens/bonus_view.h"
#include "game_stage.h"
#include "platform/assets/asset_database.h"
#include "platform/core/instantiate.h"

using namespace game;
using engine::Vector3;

namespace {

constexpr const char* kEnemyGroup = "templates/groups/enemy_group.json";
// Used as a Z coordinate for parked groups and as both X and Z in the exact-radius test, which
// puts that fight 5000 units sideways from the parked groups.
constexpr float kFar = 5000;
// Written to the save before loading and used again to look up the expected gem reward, so both
// sides of that check speak of the same level.
constexpr int kLevel = 3;

// The level run manager in the real game scene, on a save with both tutorials done.
class GameManagerTest : public ::testing::Test {
 protected:
  GameManagerTest() {
    testsupport::GameStage::SetTutorialsDone();
    // The save has to be in place before LoadGame, so that the scene comes up on this level. The
    // manager and the groups are then looked up after one frame has run.
    engine::Preferences::SetInt(SaveManager::c_LevelSaveKey, kLevel);
    stage.LoadGame();
    stage.world.Step();
    manager = GameManager::Instance();
    // The generator registers each group as it creates it, so this is registration order.
    levelGroups = stage.world.scene().FindObjectsOfType<EnemyGroup>();
    shelf = stage.world.Create("Shelf");
    shelf->SetActive(false);
    // Pickups that barely leave their spawn point, so it can be read after they start.
    manager->m_SoftCurrencyPrefab = Lingering("templates/pickups/coin.json");
    manager->m_HardCurrencyPrefab = Lingering("templates/pickups/gem.json");
  }

  // Tunes a copy rather than the loaded asset, so the template itself keeps its own duration and
  // offset. The copy hangs under the inactive shelf and serves as the manager's prefab. The huge
  // duration makes progress per frame negligible, and the zero offset removes the sideways part of
  // the motion.
  Currency* Lingering(const char* path) {
    Currency* pickup =
        engine::Instantiate(*engine::AssetDatabase::Load<Currency>(path), shelf->transform());
    pickup->m_Duration = 1e7f;
    pickup->m_CrossOffset = 0;
    return pickup;
  }

  static void EnterPhase(GamePhase phase) { FSMManager::Instance()->ChangePhase(phase); }
  static GamePhase Phase() { return FSMManager::Instance()->CurrentPhase(); }
  AllyGroup& Army() const { return *manager->allyGroup(); }
  Vector3 ArmyPosition() const { return Army().transform()->position(); }

  // A group registered after the level's own, standing at `position`.
  EnemyGroup* LateGroup(const Vector3& position) {
    // Registration comes last, after the group has been placed and initialised. Two calls in a row
    // therefore rank in call order, both behind the level's own groups.
    auto* group = engine::Instantiate(*engine::AssetDatabase::Load<EnemyGroup>(kEnemyGroup),
                                      position, engine::Quaternion::identity());
    group->Init(1, 0);
    manager->RegisterEnemyGroup(group);
    return group;
  }
  // Moves every level group but `kept` out of any fight's reach: far beyond the end of the
  // path, as a group behind the army counts as passed and is fought.
  void ParkLevelGroupsBut(const Group* kept) const {
    // Each group gets its own spot, 100 units apart: index 0 goes to Z 5000, index 1 to 5100,
    // index 2 to 5200. Passing null parks them all.
    for (size_t i = 0; i < levelGroups.size(); ++i) {
      if (levelGroups[i] != kept)
        levelGroups[i]->transform()->SetPosition({0, 0, kFar + 100.0f * i});
    }
  }
  // Deals the largest int as damage to each unit, so no health value can survive it. No frame is
  // stepped here, so whatever callers read next was caused by the deaths themselves.
  static void Kill(Group& group) {
    for (Unit* unit : group.GetUnits())
      unit->Hit(std::numeric_limits<int>::max());
  }
  std::vector<Currency*> Pickups() { return stage.world.scene().FindObjectsOfType<Currency>(); }
  // Pickups created since `before` pickups existed, in creation order.
  std::vector<Currency*> PickupsAfter(size_t before) {
    // Skips the first `before` entries, which holds only while none of the earlier pickups has
    // been destroyed. With fewer than `before` left, the start iterator would lie past the end.
    std::vector<Currency*> all = Pickups();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }
  static bool StartsAround(const Currency& pickup, const Vector3& centre) {
    // Height and horizontal distance are checked apart: the pickup must be 1 above the centre and
    // 1 away from it in the XZ plane, in whatever direction. For a centre of (7, 2.5, -3), (8,
    // 3.5, -3) passes.
    const Vector3 offset = pickup.transform()->position() - centre;
    const float out = std::hypot(offset.x, offset.z);
    return std::abs(offset.y - 1) < 1e-4f && std::abs(out - 1) < 1e-4f;
  }

  // The pointers below refer to objects in this stage's world, so they must not be used once it is
  // gone.
  testsupport::GameStage stage;
  GameManager* manager = nullptr;
  std::vector<EnemyGroup*> levelGroups;
  engine::GameObject* shelf = nullptr;
};

TEST_F(GameManagerTest, OnlyTheEarliestRegisteredGroupInRangeIsAttackedEvenWhenALaterIsCloser) {
  ASSERT_FALSE(levelGroups.empty());
  EnemyGroup* earlier = levelGroups.front();
  ParkLevelGroupsBut(earlier);
  EnterPhase(GamePhase::GAME);
  const float radius = manager->m_AttackRadius;
  // Both groups are within the radius, at 0.6 and 0.2 of it, so choosing by distance would pick
  // the later one. Registration order has to win, and the ten further frames show that the choice
  // does not switch mid-fight.
  earlier->transform()->SetPosition(ArmyPosition() + Vector3(0, 0, 0.6f * radius));
  EnemyGroup* later = LateGroup(ArmyPosition() + Vector3(0, 0, 0.2f * radius));
  stage.world.Step();
  EXPECT_EQ(Army().GetAttackTarget(), earlier);
  EXPECT_EQ(earlier->GetAttackTarget(), &Army());
  EXPECT_EQ(later->GetActionType(), Group::ActionType::IDLE);
  stage.world.Step(10);
  EXPECT_EQ(Army().GetAttackTarget(), earlier);
  EXPECT_EQ(later->GetActionType(), Group::ActionType::IDLE);
}

TEST_F(GameManagerTest, AfterAGroupDiesTheArmyMarchesAndAGroupInRangeIsFoughtInTheNextFrame) {
  ParkLevelGroupsBut(nullptr);
  EnterPhase(GamePhase::GAME);
  const float radius = manager->m_AttackRadius;
  EnemyGroup* first = LateGroup(ArmyPosition() + Vector3(0, 0, 0.2f * radius));
  EnemyGroup* second = LateGroup(ArmyPosition() + Vector3(0, 0, 0.5f * radius));
  stage.world.Step();
  ASSERT_EQ(Army().GetAttackTarget(), first);
  const int groups = manager->enemyGroupCount();

  // The count, the army's action and the phase are read before another frame runs, so the kill
  // itself must update them. The second group is still registered, which keeps the phase at GAME.
  Kill(*first);
  EXPECT_EQ(manager->enemyGroupCount(), groups - 1);
  EXPECT_EQ(Army().GetActionType(), Group::ActionType::MOVE);
  EXPECT_EQ(Phase(), GamePhase::GAME);
  stage.world.Step();
  EXPECT_EQ(Army().GetAttackTarget(), second);

  // With nothing left in range the march goes on along the path.
  Kill(*second);
  const float distance = Army().GetElapsedDistance();
  stage.world.Step(30);
  EXPECT_EQ(Army().GetActionType(), Group::ActionType::MOVE);
  EXPECT_GT(Army().GetElapsedDistance(), distance);
}

// The army's node follows its fighting units, so a fight can carry it beyond the next group
// and out of that group's radius. Marching on from there leads to the end of the path and the
// level never ends; the army turns back to the group it passed instead.
TEST_F(GameManagerTest, AGroupAFightCarriedTheArmyPastIsFoughtNextAndTheLevelEnds) {
  ASSERT_FALSE(levelGroups.empty());
  EnemyGroup* passed = levelGroups.front();
  ParkLevelGroupsBut(passed);
  EnterPhase(GamePhase::GAME);
  const float radius = manager->m_AttackRadius;
  EnemyGroup* fought = LateGroup(ArmyPosition());
  stage.world.Step();
  ASSERT_EQ(Army().GetAttackTarget(), fought);

  const LevelGenerator& level = *LevelGenerator::Instance();
  // Builds the overshoot from the path: the target point lies 2.5 radii further along than the
  // passed group. The path may bend, so the straight-line distance is asserted separately below.
  const float passedAt = level.GetDistanceAlongPath(passed->transform()->position());
  Vector3 beyond;
  engine::Quaternion facing;
  bool atEnd = false;
  level.MoveAlongPath(passedAt, 2.5f * radius, beyond, facing, atEnd);
  ASSERT_FALSE(atEnd);
  // Units of both sides are moved because the army's node follows its units; moving the node alone
  // would not carry the fight along. The casts give the braced list one common element type,
  // without which it would not compile.
  for (Group* side : {static_cast<Group*>(&Army()), static_cast<Group*>(fought)}) {
    for (Unit* unit : side->GetUnits())
      unit->transform()->SetPosition(beyond);
  }
  stage.world.Step();
  ASSERT_GT(Army().GetElapsedDistance(), passedAt);
  ASSERT_GT(Vector3::Distance(ArmyPosition(), passed->transform()->position()), radius);

  Kill(*fought);
  stage.world.Step(2);
  EXPECT_EQ(Army().GetAttackTarget(), passed);
  Kill(*passed);
  EXPECT_EQ(Phase(), GamePhase::WAIT_TO_SUCCESS);
}

TEST_F(GameManagerTest, AGroupExactlyAtTheAttackRadiusIsNotAttacked) {
  ASSERT_FALSE(levelGroups.empty());
  EnemyGroup* group = levelGroups.front();
  ParkLevelGroupsBut(group);
  EnterPhase(GamePhase::GAME);
  // Held still, far from the path, so the distance is exactly 5 (a 3-4-5 triangle).
  Army().ChangeAction(Group::ActionType::IDLE);
  Army().transform()->SetPosition({kFar, 0, kFar});
  // The offset is (3, 0, 4), and these whole numbers are exact in float, so the distance is 5 with
  // no rounding. The comparison with the radius must therefore be strict.
  group->transform()->SetPosition({kFar + 3, 0, kFar + 4});
  manager->m_AttackRadius = 5;
  stage.world.Step(3);
  EXPECT_FALSE(Army().IsAttacking());
  EXPECT_FALSE(group->IsAttacking());

  // The next float above 5 is the smallest radius that exceeds the distance, so one rounding step
  // is enough to start the fight.
  manager->m_AttackRadius = std::nextafter(5.0f, 6.0f);
  stage.world.Step();
  EXPECT_EQ(Army().GetAttackTarget(), group);
}

TEST_F(GameManagerTest, TheLastGroupsGemRewardStartsAroundTheArmy) {
  ASSERT_FALSE(levelGroups.empty());
  EnterPhase(GamePhase::GAME);
  Army().ChangeAction(Group::ActionType::IDLE);
  for (size_t i = 0; i + 1 < levelGroups.size(); ++i)
    Kill(*levelGroups[i]);
  ASSERT_EQ(manager->enemyGroupCount(), 1);
  EnemyGroup* last = levelGroups.back();
  // About 56.6 units from the army, so pickups dropped around the dying group cannot be mistaken
  // for those around the army. The count below is taken after the earlier kills, which keeps their
  // drops out.
  last->transform()->SetPosition(ArmyPosition() + Vector3(40, 0, 40));

  const size_t before = Pickups().size();
  Kill(*last);
  int aroundArmy = 0;
  for (const Currency* pickup : PickupsAfter(before)) {
    if (StartsAround(*pickup, ArmyPosition())) {
      ++aroundArmy;
      EXPECT_FALSE(pickup->m_IsSoftCurrency);
    }
  }
  EXPECT_EQ(aroundArmy, manager->m_ProgressionData->GetHCReward(kLevel));
  EXPECT_EQ(Phase(), GamePhase::WAIT_TO_SUCCESS);
}

struct CurrencyCase {
  int coins;
  int gems;
};

class GenerateCurrencyTest : public GameManagerTest,
                             public ::testing::WithParamInterface<CurrencyCase> {};

TEST_P(GenerateCurrencyTest, CoinsThenGemsEachStartingOneUpAndOneOut) {
  const CurrencyCase row = GetParam();
  const Vector3 centre(7, 2.5f, -3);
  const size_t before = Pickups().size();
  manager->GenerateCurrency(centre, row.coins, row.gems);
  const std::vector<Currency*> created = PickupsAfter(before);
  // Clamped while still an int, since a negative count turned into size_t would become huge. For
  // {3, 2}, indices 0 to 2 must be coins and 3 to 4 gems; for {-1, 2} this is 0 and both pickups
  // are gems.
  const size_t coins = std::max(row.coins, 0);
  ASSERT_EQ(created.size(), coins + std::max(row.gems, 0));
  for (size_t i = 0; i < created.size(); ++i) {
    EXPECT_EQ(created[i]->m_IsSoftCurrency, i < coins) << "pickup " << i;
    EXPECT_TRUE(StartsAround(*created[i], centre)) << "pickup " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, GenerateCurrencyTest,
                         ::testing::Values(CurrencyCase{0, 0}, CurrencyCase{-1, 0},
                                           CurrencyCase{0, -4}, CurrencyCase{-2, -3},
                                           CurrencyCase{2, -1}, CurrencyCase{-1, 2},
                                           CurrencyCase{3, 2}),
                         [](const ::testing::TestParamInfo<CurrencyCase>& info) {
                           // Test names may not contain a minus sign, so it is spelled out: {-2,
                           // -3} becomes "CoinsMinus2GemsMinus3".
                           const auto count = [](int n) {
                             return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n);
                           };
                           return "Coins" + count(info.param.coins) + "Gems" +
                                  count(info.param.gems);
                         });

TEST_F(GameManagerTest, ALevel2DinoBonusJoinsAsTheSecondCloseTemplate) {
  EnterPhase(GamePhase::GAME);
  manager->ApplyBonus("Dino_Lvl_2");
  const std::vector<UnitAlly_Close*> close = Army().GetCloseArmy();
  ASSERT_FALSE(close.empty());
  // m_Level counts from zero, so level 2 in the key shows up as 1. The new unit is expected at the
  // back of the list.
  EXPECT_EQ(close.back()->m_Level, 1);
}

// One picked key and the changes it must cause. The name is separate from the key because an empty
// key could not name a test.
struct BonusCase {
  const char* name;
  const char* key;
  int dinoSteps;
  int archerSteps;
  int units;
  int gems;
};

class ApplyBonusTest : public GameManagerTest, public ::testing::WithParamInterface<BonusCase> {};

// Whatever was picked, the screen goes inert at once and SUCCESS follows 2 s later.
TEST_P(ApplyBonusTest, ThePickTakesEffectHidesTheScreenAndLeadsToSuccess) {
  const BonusCase row = GetParam();
  EnterPhase(GamePhase::GAME);
  EnterPhase(GamePhase::WAIT_TO_SUCCESS);
  // The bonus screen is reached by letting the wait phase run out, not by entering BONUS directly.
  stage.world.RunGameSeconds(2.5f);
  ASSERT_EQ(Phase(), GamePhase::BONUS);
  BonusView& screen = *BonusView::Instance();
  ASSERT_TRUE(screen.IsVisible());

  const SaveManager& save = *SaveManager::Instance();
  const int dino = save.GetIncrementalStep("HC_Dino");
  const int archer = save.GetIncrementalStep("HC_Archer");
  const size_t units = Army().GetUnits().size();
  const size_t pickups = Pickups().size();
  manager->ApplyBonus(row.key);
  EXPECT_EQ(save.GetIncrementalStep("HC_Dino") - dino, row.dinoSteps);
  EXPECT_EQ(save.GetIncrementalStep("HC_Archer") - archer, row.archerSteps);
  // The subtraction is unsigned, so an army that shrank would wrap to a huge number and fail the
  // check.
  EXPECT_EQ(Army().GetUnits().size() - units, static_cast<size_t>(row.units));
  EXPECT_EQ(PickupsAfter(pickups).size(), static_cast<size_t>(row.gems));
  EXPECT_FALSE(screen.IsVisible());
  EXPECT_FALSE(screen.m_Group->interactable());

  // The two waits bracket the 2 s delay: at 1.9 s the phase must still be BONUS, at 2.1 s it must
  // be SUCCESS.
  stage.world.RunGameSeconds(1.9f);
  EXPECT_EQ(Phase(), GamePhase::BONUS);
  stage.world.RunGameSeconds(0.2f);
  EXPECT_EQ(Phase(), GamePhase::SUCCESS);
}

// The last three rows match no bonus: keys are case-sensitive, and a level 3 dino or an empty key
// gives nothing. They still run the full test, so an unmatched key must also close the screen and
// reach SUCCESS.
INSTANTIATE_TEST_SUITE_P(Keys, ApplyBonusTest,
                         ::testing::Values(BonusCase{"Dino_Lvl_2", "Dino_Lvl_2", 2, 0, 1, 0},
                                           BonusCase{"Archer_Lvl_1", "Archer_Lvl_1", 0, 1, 1, 0},
                                           BonusCase{"HC_10", "HC_10", 0, 0, 0, 10},
                                           BonusCase{"OtherCase", "dino_lvl_2", 0, 0, 0, 0},
                                           BonusCase{"Unknown", "Dino_Lvl_3", 0, 0, 0, 0},
                                           BonusCase{"Empty", "", 0, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<BonusCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
