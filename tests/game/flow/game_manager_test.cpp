#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/base/fsm_manager.h"
#include "game/base/save_manager.h"
#include "game/base/wallet.h"
#include "game/camera_input/main_camera.h"
#include "game/combat/ally_group.h"
#include "game/combat/enemy_group.h"
#include "game/combat/unit.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/combat/unit_enemy.h"
#include "game/economy/currency.h"
#include "game/economy/currency_view.h"
#include "game/economy/incremental_button.h"
#include "game/economy/incremental_manager.h"
#include "game/economy/incremental_view.h"
#include "game/flow/game_manager.h"
#include "game/level/chest.h"
#include "game/level/level_generator.h"
#include "game/screens/bonus_view.h"
#include "platform/assets/asset_database.h"
#include "platform/core/instantiate.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"
#include "support/game_stage.h"
#include "support/upgrade_record.h"

using namespace game;
using engine::Vector3;

namespace {

constexpr const char* kEnemyGroup = "templates/groups/enemy_group.json";
constexpr float kFar = 5000;
constexpr int kLevel = 3;

// The level run manager in the real game scene, on a save with both tutorials done.
class GameManagerTest : public ::testing::Test {
 protected:
  GameManagerTest() {
    testsupport::GameStage::SetTutorialsDone();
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

  Currency* Lingering(const char* path) {
    Currency* pickup =
        engine::Instantiate(*engine::AssetDatabase::Load<Currency>(path), shelf->transform());
    pickup->m_Duration = 1e7f;
    pickup->m_CrossOffset = 0;
    return pickup;
  }

  static void EnterPhase(GamePhase phase) { FSMManager::Instance()->ChangePhase(phase); }
  static IncrementalData& Upgrade(const std::string& key) {
    return testsupport::UpgradeRecord(key);
  }
  static GamePhase Phase() { return FSMManager::Instance()->CurrentPhase(); }
  AllyGroup& Army() const { return *manager->GetAllyGroup(); }
  Vector3 ArmyPosition() const { return Army().transform()->position(); }

  // A group registered after the level's own, standing at `position`.
  EnemyGroup* LateGroup(const Vector3& position, int close = 1, int distant = 0) {
    auto* group = engine::Instantiate(*engine::AssetDatabase::Load<EnemyGroup>(kEnemyGroup),
                                      position, engine::Quaternion::identity());
    group->Init(close, distant);
    manager->RegisterEnemyGroup(group);
    return group;
  }
  // Moves every level group but `kept` out of any fight's reach: far beyond the end of the
  // path, as a group behind the army counts as passed and is fought.
  void ParkLevelGroupsBut(const Group* kept) const {
    for (size_t i = 0; i < levelGroups.size(); ++i) {
      if (levelGroups[i] != kept)
        levelGroups[i]->transform()->SetPosition({0, 0, kFar + 100.0f * i});
    }
  }
  static void Kill(Group& group) {
    for (Unit* unit : group.GetUnits())
      unit->Hit(std::numeric_limits<int>::max());
  }
  std::vector<Currency*> Pickups() { return stage.world.scene().FindObjectsOfType<Currency>(); }
  // Pickups created since `before` pickups existed, in creation order.
  std::vector<Currency*> PickupsAfter(size_t before) {
    std::vector<Currency*> all = Pickups();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }
  static bool StartsAround(const Currency& pickup, const Vector3& centre) {
    const Vector3 offset = pickup.transform()->position() - centre;
    const float out = std::hypot(offset.x, offset.z);
    return std::abs(offset.y - 1) < 1e-4f && std::abs(out - 1) < 1e-4f;
  }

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
  const int groups = manager->GetEnemyGroupCount();

  Kill(*first);
  EXPECT_EQ(manager->GetEnemyGroupCount(), groups - 1);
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

TEST_F(GameManagerTest, OnlyPlayEngagesAGroupInRange) {
  ParkLevelGroupsBut(nullptr);
  EnemyGroup* group = LateGroup(ArmyPosition() + Vector3(0, 0, 0.2f * manager->m_AttackRadius));
  stage.world.Step(3);
  EXPECT_FALSE(Army().IsAttacking());
  EnterPhase(GamePhase::GAME);
  stage.world.Step();
  EXPECT_EQ(Army().GetAttackTarget(), group);
}

TEST_F(GameManagerTest, TheArmysDeathStartsTheWaitForFailure) {
  EnterPhase(GamePhase::GAME);
  Kill(Army());
  EXPECT_EQ(Phase(), GamePhase::WAIT_TO_FAILURE);
}

// Once a run has ended no group is sent into a fight, even one standing in range.
TEST_F(GameManagerTest, AfterTheRunEndsNoGroupInRangeIsEngaged) {
  ParkLevelGroupsBut(nullptr);
  for (GamePhase end : {GamePhase::WAIT_TO_SUCCESS, GamePhase::WAIT_TO_FAILURE}) {
    EnterPhase(GamePhase::GAME);
    EnterPhase(end);
    EnemyGroup* group = LateGroup(ArmyPosition() + Vector3(0, 0, 0.2f * manager->m_AttackRadius));
    stage.world.Step();
    EXPECT_FALSE(Army().IsAttacking()) << ToString(end);
    EXPECT_FALSE(group->IsAttacking()) << ToString(end);
    group->transform()->SetPosition({kFar, 0, -kFar});
  }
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
  const float passedAt = level.GetDistanceAlongPath(passed->transform()->position());
  Vector3 beyond;
  engine::Quaternion facing;
  bool atEnd = false;
  level.MoveAlongPath(passedAt, 2.5f * radius, beyond, facing, atEnd);
  ASSERT_FALSE(atEnd);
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
  // The parked groups still count: the level ends only with the last of them.
  for (EnemyGroup* group : levelGroups) {
    if (group != passed)
      Kill(*group);
  }
  EXPECT_EQ(Phase(), GamePhase::GAME);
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
  group->transform()->SetPosition({kFar + 3, 0, kFar + 4});
  manager->m_AttackRadius = 5;
  stage.world.Step(3);
  EXPECT_FALSE(Army().IsAttacking());
  EXPECT_FALSE(group->IsAttacking());

  manager->m_AttackRadius = std::nextafter(5.0f, 6.0f);
  stage.world.Step();
  EXPECT_EQ(Army().GetAttackTarget(), group);
}

TEST_F(GameManagerTest, TheLastGroupsGemRewardRisesFromTheChestAtItsBurst) {
  ASSERT_FALSE(levelGroups.empty());
  EnterPhase(GamePhase::GAME);
  Army().ChangeAction(Group::ActionType::IDLE);
  for (size_t i = 0; i + 1 < levelGroups.size(); ++i)
    Kill(*levelGroups[i]);
  ASSERT_EQ(manager->GetEnemyGroupCount(), 1);
  EnemyGroup* last = levelGroups.back();
  last->transform()->SetPosition(ArmyPosition() + Vector3(40, 0, 40));
  const Chest* chest = stage.world.scene().FindObjectOfType<Chest>();
  ASSERT_NE(chest, nullptr);
  const Vector3 chestAt = chest->transform()->position();

  const size_t before = Pickups().size();
  Kill(*last);
  EXPECT_EQ(Phase(), GamePhase::WAIT_TO_SUCCESS);
  auto gemsFromTheChest = [&] {
    int count = 0;
    for (const Currency* pickup : PickupsAfter(before))
      count += !pickup->m_IsSoftCurrency && StartsAround(*pickup, chestAt);
    return count;
  };
  // Held until the lid bursts open, so that the gems leave the chest in view.
  stage.world.RunGameSeconds(0.9f * chest->m_OpenFXPercent * chest->m_OpenDuration);
  EXPECT_EQ(gemsFromTheChest(), 0);
  stage.world.RunGameSeconds(0.2f * chest->m_OpenFXPercent * chest->m_OpenDuration + 0.05f);
  EXPECT_EQ(gemsFromTheChest(), manager->m_ProgressionData->GetHCReward(kLevel));
  // The rest of the victory: the chest opens and the army celebrates, unit by unit.
  EXPECT_EQ(chest->m_Animator->GetCurrentState(), Chest::c_OpenState);
  EXPECT_EQ(Army().GetActionType(), Group::ActionType::WIN);
  ASSERT_FALSE(Army().GetUnits().empty());
  for (const Unit* unit : Army().GetUnits())
    EXPECT_EQ(unit->GetActionType(), Unit::ActionType::WIN);
}

// A real last fight: the army reaches the level's last enemy, beats it, and every ally
// celebrates, held in place, while the chest opens.
TEST_F(GameManagerTest, WinningTheLastFightLeavesEveryAllyCelebratingInPlace) {
  ASSERT_FALSE(levelGroups.empty());
  EnterPhase(GamePhase::GAME);
  for (size_t i = 0; i + 1 < levelGroups.size(); ++i)
    Kill(*levelGroups[i]);
  EnemyGroup& last = *levelGroups.back();
  std::vector<Unit*> enemies = last.GetUnits();
  ASSERT_FALSE(enemies.empty());
  // The weakest enemy stays, so that the small army of a fresh save wins.
  std::stable_sort(enemies.begin(), enemies.end(),
                   [](const Unit* a, const Unit* b) { return a->m_Level < b->m_Level; });
  for (size_t i = 1; i < enemies.size(); ++i)
    enemies[i]->Hit(std::numeric_limits<int>::max());
  // The army marches up to it along the path and fights it as in play.
  for (int frame = 0; frame < 120 * 60 && Phase() == GamePhase::GAME; ++frame)
    stage.world.Step();
  ASSERT_EQ(Phase(), GamePhase::WAIT_TO_SUCCESS);
  stage.world.RunGameSeconds(1);
  ASSERT_FALSE(Army().GetUnits().empty());
  for (const Unit* ally : Army().GetUnits()) {
    EXPECT_EQ(ally->GetActionType(), Unit::ActionType::WIN);
    EXPECT_EQ(ally->GetAnimation(), Unit::Animation::WIN);
    EXPECT_TRUE(ally->IsBlocked());
    EXPECT_EQ(ally->m_Rigidbody->velocity(), Vector3::zero());
  }
  EXPECT_EQ(stage.world.scene().FindObjectOfType<Chest>()->m_Animator->GetCurrentState(),
            Chest::c_OpenState);
}

// Each enemy pays its own reward where it fell; the group then pays the sum again where it
// stands, coins before gems each time.
TEST_F(GameManagerTest, AKilledGroupPaysEachEnemyWhereItFellThenItsSumWhereItStands) {
  EnterPhase(GamePhase::GAME);
  // A group of its own, out of reach, so that the level's groups keep the run going.
  EnemyGroup& group = *LateGroup({200, 0, -200}, 2, 1);
  struct Payout {
    Vector3 centre;
    bool soft;
  };
  std::vector<Payout> expected;
  int coins = 0, gems = 0;
  for (const UnitEnemy* enemy : group.GetEnemies()) {
    expected.insert(expected.end(), enemy->m_SCReward, {enemy->GetPosition(), true});
    expected.insert(expected.end(), enemy->m_HCReward, {enemy->GetPosition(), false});
    coins += enemy->m_SCReward;
    gems += enemy->m_HCReward;
  }
  ASSERT_GT(coins, 0);
  expected.insert(expected.end(), coins, {group.transform()->position(), true});
  expected.insert(expected.end(), gems, {group.transform()->position(), false});

  const size_t before = Pickups().size();
  Kill(group);
  const std::vector<Currency*> paid = PickupsAfter(before);
  ASSERT_EQ(paid.size(), expected.size());
  for (size_t i = 0; i < paid.size(); ++i) {
    EXPECT_EQ(paid[i]->m_IsSoftCurrency, expected[i].soft) << "pickup " << i;
    EXPECT_TRUE(StartsAround(*paid[i], expected[i].centre)) << "pickup " << i;
  }
  EXPECT_EQ(Phase(), GamePhase::GAME);
}

// Each wait after the end of a run lasts 2 s of game time.
TEST_F(GameManagerTest, TheEndWaitsLastTwoSecondsBeforeTheBonusOrTheFailureScreen) {
  for (const auto& [wait, next] : {std::pair{GamePhase::WAIT_TO_SUCCESS, GamePhase::BONUS},
                                   std::pair{GamePhase::WAIT_TO_FAILURE, GamePhase::FAILURE}}) {
    EnterPhase(GamePhase::GAME);
    EnterPhase(wait);
    stage.world.RunGameSeconds(1.9f);
    EXPECT_EQ(Phase(), wait);
    stage.world.RunGameSeconds(0.2f);
    EXPECT_EQ(Phase(), next);
  }
}

// The offer is the first two of the bonus list, shuffled when the offer is made.
TEST_F(GameManagerTest, TheBonusScreenOffersTheFirstTwoOfTheShuffledList) {
  const std::vector<engine::Ref<BonusData>> designed = manager->m_Bonuses;
  ASSERT_GE(designed.size(), 4u);
  EnterPhase(GamePhase::GAME);
  EnterPhase(GamePhase::WAIT_TO_SUCCESS);
  stage.world.RunGameSeconds(2.1f);
  ASSERT_EQ(Phase(), GamePhase::BONUS);
  const std::vector<engine::Ref<BonusData>>& offered = manager->m_Bonuses;
  const auto same = [](const engine::Ref<BonusData>& a, const engine::Ref<BonusData>& b) {
    return a.get() == b.get();
  };
  EXPECT_TRUE(std::is_permutation(offered.begin(), offered.end(), designed.begin(), same));
  EXPECT_FALSE(std::equal(offered.begin(), offered.end(), designed.begin(), same));
  EXPECT_EQ(BonusView::Instance()->GetLeftBonus(), offered[0].get());
  EXPECT_EQ(BonusView::Instance()->GetRightBonus(), offered[1].get());
}

// The camera aims at a node of its own that the level run manager keeps on the army.
TEST_F(GameManagerTest, TheCameraAimsAtANodeThatKeepsUpWithTheMarchingArmy) {
  const MainCamera& rig = *MainCamera::Instance();
  ASSERT_TRUE(rig.m_Target);
  EXPECT_NE(rig.m_Target.get(), Army().gameObject());
  ParkLevelGroupsBut(nullptr);
  EnterPhase(GamePhase::GAME);
  const Vector3 cameraAtStart = rig.transform()->position();
  stage.world.RunGameSeconds(3);
  EXPECT_GT(ArmyPosition().magnitude(), 2.0f);
  EXPECT_LT(Vector3::Distance(rig.m_Target->transform()->position(), ArmyPosition()), 0.2f);
  EXPECT_GT(Vector3::Distance(rig.transform()->position(), cameraAtStart), 1.0f);
}

// Pickups fly to the counters' corner and each credits its balance when it arrives.
TEST_F(GameManagerTest, PickupsFlyToTheCornerAndCreditTheirBalances) {
  manager->m_SoftCurrencyPrefab =
      engine::AssetDatabase::Load<Currency>("templates/pickups/coin.json");
  manager->m_HardCurrencyPrefab =
      engine::AssetDatabase::Load<Currency>("templates/pickups/gem.json");
  EnterPhase(GamePhase::GAME);
  const SaveManager& save = *SaveManager::Instance();
  const int coins = save.GetSoftCurrency();
  const int gems = save.GetHardCurrency();
  manager->GenerateCurrency(ArmyPosition(), 3, 2);
  stage.world.RunGameSeconds(3);
  EXPECT_TRUE(Pickups().empty());
  EXPECT_EQ(save.GetSoftCurrency(), coins + 3);
  EXPECT_EQ(save.GetHardCurrency(), gems + 2);
}

// Every change of a balance refreshes the upgrade buttons at once.
TEST_F(GameManagerTest, SpendingAndEarningGemsUpdateTheButtonsAtOnce) {
  const IncrementalData& dino = Upgrade("HC_Dino");
  Wallet::SpendHardCurrency(SaveManager::Instance()->GetHardCurrency());
  EXPECT_FALSE(dino.IsBuyable(dino.GetStep()));
  EXPECT_FALSE(IncrementalView::Instance()->Buttons().front()->m_Button->interactable());
  Wallet::EarnHardCurrency(dino.GetPrice(dino.GetStep()));
  EXPECT_TRUE(IncrementalView::Instance()->Buttons().front()->m_Button->interactable());
  EXPECT_EQ(CurrencyView::Instance()->m_HCText->text(),
            std::to_string(dino.GetPrice(dino.GetStep())));
}

// A heal sells only while some unit of the army is wounded.
TEST_F(GameManagerTest, AHealSellsOnlyWhileTheArmyIsWounded) {
  EnterPhase(GamePhase::GAME);
  Wallet::EarnSoftCurrency(1000000);
  const IncrementalData& heal = Upgrade("SC_Heal");
  EXPECT_FALSE(heal.IsBuyable(heal.GetStep()));
  Army().GetUnits().back()->Hit(1);
  EXPECT_TRUE(heal.IsBuyable(heal.GetStep()));
}

// Each unit kind counted in level-0 units: a level-n unit is 2^n of them.
int BaseUnits(const std::vector<Unit*>& units) {
  int count = 0;
  for (const Unit* unit : units)
    count += 1 << unit->m_Level;
  return count;
}

// Showing a panel announces its upgrades without buying them; only purchases add units, each
// charged in its own currency.
TEST_F(GameManagerTest, TheArmyHoldsWhatTheUpgradesGiveAndOnlyAPurchaseAddsAUnit) {
  IncrementalManager& upgrades = *IncrementalManager::Instance();
  const auto close = [this] {
    const auto units = Army().GetCloseArmy();
    return BaseUnits({units.begin(), units.end()});
  };
  const auto distant = [this] {
    const auto units = Army().GetDistantArmy();
    return BaseUnits({units.begin(), units.end()});
  };
  EXPECT_EQ(close(), upgrades.GetIncrementalValue("HC_Dino"));
  EXPECT_EQ(distant(), upgrades.GetIncrementalValue("HC_Archer"));
  Wallet::EarnHardCurrency(1000000);
  const auto buy = [&](const std::vector<engine::Ref<IncrementalData>>& list, const char* key) {
    for (const auto& record : list) {
      if (record->m_Key == key)
        upgrades.OnButtonTap(record.get());
    }
  };
  const int closeAtStart = close(), distantAtStart = distant();
  const SaveManager& save = *SaveManager::Instance();
  const int gems = save.GetHardCurrency();
  const int dinoPrice = Upgrade("HC_Dino").GetPrice(Upgrade("HC_Dino").GetStep());
  buy(upgrades.HCIncrementals(), "HC_Dino");
  EXPECT_EQ(save.GetHardCurrency(), gems - dinoPrice);
  EXPECT_EQ(close(), closeAtStart + 1);
  EXPECT_EQ(close(), upgrades.GetIncrementalValue("HC_Dino"));
  buy(upgrades.HCIncrementals(), "HC_Archer");
  EXPECT_EQ(distant(), distantAtStart + 1);
  EXPECT_EQ(distant(), upgrades.GetIncrementalValue("HC_Archer"));

  const int closeBefore = close(), distantBefore = distant();
  EnterPhase(GamePhase::GAME);
  stage.world.Step();
  EXPECT_EQ(close(), closeBefore);
  EXPECT_EQ(distant(), distantBefore);
  Wallet::EarnSoftCurrency(1000000);
  const int coins = save.GetSoftCurrency();
  const int coinPrice = Upgrade("SC_Dino").GetPrice(Upgrade("SC_Dino").GetStep());
  buy(upgrades.SCIncrementals(), "SC_Dino");
  EXPECT_EQ(save.GetSoftCurrency(), coins - coinPrice);
  EXPECT_EQ(close(), closeBefore + 1);
  buy(upgrades.SCIncrementals(), "SC_Archer");
  EXPECT_EQ(distant(), distantBefore + 1);
}

// A heal purchase gives every wounded unit its value in percent of its life; listing the
// panel heals nobody.
TEST_F(GameManagerTest, AHealPurchaseGivesItsValueInPercentOfEachUnitsLife) {
  ASSERT_FALSE(Army().GetUnits().empty());
  for (Unit* unit : Army().GetUnits())
    unit->Hit(unit->GetLifeCount() - 1);
  EnterPhase(GamePhase::GAME);
  stage.world.Step();
  for (const Unit* unit : Army().GetUnits())
    EXPECT_EQ(unit->GetLife(), 1);

  IncrementalManager& upgrades = *IncrementalManager::Instance();
  Wallet::EarnSoftCurrency(1000000);
  for (const auto& record : upgrades.SCIncrementals()) {
    if (record->m_Key == "SC_Heal")
      upgrades.OnButtonTap(record.get());
  }
  const float percent = static_cast<float>(upgrades.GetIncrementalValue("SC_Heal"));
  ASSERT_GT(percent, 0);
  ASSERT_LT(percent, 50);
  for (const Unit* unit : Army().GetUnits()) {
    EXPECT_EQ(unit->GetLife(),
              1 + engine::Mathf::CeilToInt(static_cast<float>(unit->GetLifeCount()) *
                                           (percent / 100.0f)));
  }
}

struct CurrencyCase {
  int coins;
  int gems;
};

void PrintTo(const CurrencyCase& row, std::ostream* out) {
  *out << row.coins << " coins, " << row.gems << " gems";
}

class GenerateCurrencyTest : public GameManagerTest,
                             public ::testing::WithParamInterface<CurrencyCase> {};

TEST_P(GenerateCurrencyTest, CoinsThenGemsEachStartingOneUpAndOneOut) {
  const CurrencyCase row = GetParam();
  const Vector3 centre(7, 2.5f, -3);
  const size_t before = Pickups().size();
  manager->GenerateCurrency(centre, row.coins, row.gems);
  const std::vector<Currency*> created = PickupsAfter(before);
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
  EXPECT_EQ(close.back()->m_Level, 1);
}

struct BonusCase {
  const char* name;
  const char* key;
  int dinoSteps;
  int archerSteps;
  int units;
  int gems;
};

void PrintTo(const BonusCase& row, std::ostream* out) {
  *out << '"' << row.key << '"';
}

class ApplyBonusTest : public GameManagerTest, public ::testing::WithParamInterface<BonusCase> {};

// Whatever was picked, the screen goes inert at once and SUCCESS follows 2 s later.
TEST_P(ApplyBonusTest, ThePickTakesEffectHidesTheScreenAndLeadsToSuccess) {
  const BonusCase row = GetParam();
  EnterPhase(GamePhase::GAME);
  EnterPhase(GamePhase::WAIT_TO_SUCCESS);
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
  EXPECT_EQ(Army().GetUnits().size() - units, static_cast<size_t>(row.units));
  EXPECT_EQ(PickupsAfter(pickups).size(), static_cast<size_t>(row.gems));
  EXPECT_FALSE(screen.IsVisible());
  EXPECT_FALSE(screen.m_Group->interactable());

  stage.world.RunGameSeconds(1.9f);
  EXPECT_EQ(Phase(), GamePhase::BONUS);
  EXPECT_EQ(save.GetLevel(), kLevel);
  stage.world.RunGameSeconds(0.2f);
  EXPECT_EQ(Phase(), GamePhase::SUCCESS);
  // The army raises the saved level as the success is entered.
  EXPECT_EQ(save.GetLevel(), kLevel + 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, ApplyBonusTest,
                         ::testing::Values(BonusCase{"Dino_Lvl_1", "Dino_Lvl_1", 1, 0, 1, 0},
                                           BonusCase{"Dino_Lvl_2", "Dino_Lvl_2", 2, 0, 1, 0},
                                           BonusCase{"Archer_Lvl_1", "Archer_Lvl_1", 0, 1, 1, 0},
                                           BonusCase{"Archer_Lvl_2", "Archer_Lvl_2", 0, 2, 1, 0},
                                           BonusCase{"HC_10", "HC_10", 0, 0, 0, 10},
                                           BonusCase{"HC_20", "HC_20", 0, 0, 0, 20},
                                           BonusCase{"OtherCase", "dino_lvl_2", 0, 0, 0, 0},
                                           BonusCase{"Unknown", "Dino_Lvl_3", 0, 0, 0, 0},
                                           BonusCase{"Empty", "", 0, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<BonusCase>& info) {
                           return std::string(info.param.name);
                         });

// The counters show the saved balances from the main menu on; a first run starts its
// level with the coin tutorial's coins.
TEST(GameManagerCountersTest, TheMainMenuShowsTheSavedGemsAndTheLevelsStartingCoins) {
  testsupport::GameStage stage;
  engine::Preferences::SetInt(SaveManager::c_HardCurrencyTutoKey, 1);
  engine::Preferences::SetInt(SaveManager::c_HardCurrencyKey, 345);
  engine::Preferences::SetInt(SaveManager::c_SoftCurrencyKey, 999);
  stage.LoadGame();
  stage.world.Step();
  const SaveManager& save = *SaveManager::Instance();
  ASSERT_FALSE(save.IsSCTutoDone());
  EXPECT_EQ(save.GetSoftCurrency(), save.m_TutoSoftCurrencyValue);
  EXPECT_EQ(CurrencyView::Instance()->m_HCText->text(), "345");
  EXPECT_EQ(CurrencyView::Instance()->m_SCText->text(),
            std::to_string(save.m_TutoSoftCurrencyValue));
}

}  // namespace
