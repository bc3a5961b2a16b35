/*
 * Builds an allied army in a stepped combat world and checks how its units take formation slots,
 * merge in pairs, join fights and free their slots on death. The army is filled through Init,
 * which leaves no merge running, or by single purchases, where two units of equal level glide
 * together over several frames. Purchases read their templates from the table the army points to
 * at that moment, so a test that limits the levels does so before it fills the army. Merges
 * advance as the world steps, which is why tests run frames before they look at the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "game/base/feel_cues.h"
#include "game/combat/ally_group.h"
#include "game/combat/enemy_group.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/combat/unit_enemy_close.h"
#include "packages/custom/point_generator.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody.h"
#include "support/combat_world.h"

using namespace game;
using namespace testsupport;
using engine::Vector3;

namespace {

constexpr const char* kArmy = "templates/groups/ally_group.json";

// Gives each test a fresh world with an empty army spawned from the shipped template. The army
// starts on its own unit table and is switched to a shortened one by AlliedLevels.
class AllyGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shipped = engine::AssetDatabase::Load<UnitData>("units/unit_data.json");
    army = arena.Spawn<AllyGroup>(kArmy);
  }
  // The shipped tables with only the first `levels` allied templates of each kind.
  UnitData* AlliedLevels(size_t levels) {
    // Works on a new table, so cutting the lists leaves the shipped asset whole for other tests.
    // The last template kept becomes the top level, where merging stops: with 2 levels a pair of
    // level 0 becomes level 1 and goes no further. Asking for more levels than are shipped would
    // add empty entries at the end of the lists.
    tables = std::make_unique<UnitData>();
    tables->m_CloseAllyUnits = shipped->m_CloseAllyUnits;
    tables->m_DistantAllyUnits = shipped->m_DistantAllyUnits;
    tables->m_CloseAllyUnits.resize(levels);
    tables->m_DistantAllyUnits.resize(levels);
    // The army gets a plain pointer while the fixture keeps ownership, so the table has to stay in
    // place as long as the test uses the army.
    army->m_UnitData = tables.get();
    return tables.get();
  }
  // Buys one close unit as a template from the army's current table, with the same two flags for
  // each purchase. The returned pointer is good only until the unit merges, since both partners of
  // a merge are destroyed; tests that look later hold an engine::Ref or ask the army again.
  UnitAlly_Close* BuyClose(int level = 0) {
    return army->RegisterUnit<UnitAlly_Close>(army->m_UnitData->m_CloseAllyUnits[level].get(),
                                              false, true);
  }
  CustomPackages::PointGenerator& Formation(int index) { return *army->m_Generators[index]; }
  static bool HasChild(Unit* unit, const std::string& path) {
    return unit->transform()->Find(path) != nullptr;
  }
  // Runs frames until no merge runs, at most `seconds`.
  void FinishMerges(float seconds = 2) {
    const float end = engine::Time::time + seconds;
    // Watches both formations, as close and distant units merge separately. Running out of time is
    // not reported here, so callers check the resulting army themselves.
    while ((army->IsMerging(0) || army->IsMerging(1)) && engine::Time::time < end)
      arena.world.Step();
  }

  CombatWorld arena;
  const UnitData* shipped = nullptr;
  std::unique_ptr<UnitData> tables;
  AllyGroup* army = nullptr;
};

TEST_F(AllyGroupTest, InitMergesAndFillsTheLowestSlotsHighestLevelFirst) {
  AlliedLevels(2);
  // Three units of level 0 become one of level 1 and one left over, and the stronger one gets slot
  // 0. Level 1 is the top here.
  army->Init(3, 0);
  const auto close = army->GetCloseArmy();
  ASSERT_EQ(close.size(), 2u);
  EXPECT_EQ(close[0]->m_Level, 1);
  EXPECT_EQ(close[0]->GetSlotIndex(), 0);
  EXPECT_EQ(close[1]->m_Level, 0);
  EXPECT_EQ(close[1]->GetSlotIndex(), 1);
  // Init delivers its units already merged, so no glide may be under way.
  EXPECT_FALSE(army->IsMerging(0));
  for (UnitAlly* unit : {static_cast<UnitAlly*>(close[0]), static_cast<UnitAlly*>(close[1])}) {
    EXPECT_EQ(unit->GetGroup(), army);
    EXPECT_EQ(unit->GetActionType(), Unit::ActionType::IDLE);
    EXPECT_EQ(unit->GetPoint(), Formation(0).m_Points[unit->GetSlotIndex()]);
    EXPECT_TRUE(engine::Approximately(unit->transform()->position(),
                                      army->GetPosition(0, unit->GetPoint())));
    EXPECT_FALSE(HasChild(unit, "SpawnFX"));
  }
  // A second Init adds to the army instead of replacing it. Five distant units become two of level
  // 1 and one of level 0, and those 3 join the 2 close ones for a total of 5.
  army->Init(0, 5);
  const auto distant = army->GetDistantArmy();
  ASSERT_EQ(distant.size(), 3u);
  EXPECT_EQ(distant[2]->GetGeneratorIndex(), 1);
  EXPECT_EQ(distant[2]->GetSlotIndex(), 2);
  EXPECT_EQ(army->GetUnits().size(), 5u);
}

TEST_F(AllyGroupTest, BuyingAPartnerForALevel0UnitMergesThemIntoTheLowerSlot) {
  AlliedLevels(2);
  army->Init(1, 0);
  UnitAlly_Close* standing = army->GetCloseArmy()[0];
  // The merge destroys both partners, so they are watched through references that turn empty,
  // while the plain pointers are used only before the merge ends.
  engine::Ref<Unit> first = standing;
  UnitAlly_Close* bought = BuyClose();
  engine::Ref<Unit> second = bought;
  EXPECT_EQ(bought->GetSlotIndex(), 1);
  EXPECT_TRUE(HasChild(bought, "FXSpot/SpawnFX"));
  EXPECT_TRUE(army->IsMerging(0));
  EXPECT_TRUE(standing->IsBlocked());
  EXPECT_TRUE(bought->IsBlocked());
  // The glider hangs under its partner during the merge, so it follows the partner's movement and
  // is destroyed along with it.
  EXPECT_EQ(bought->transform()->parent(), standing->transform());

  const float start = engine::Time::time;
  FinishMerges();
  // The glide takes 0.5 s, and one and a half frames at 60 per second are allowed for rounding to
  // whole frames.
  EXPECT_LE(engine::Time::time - start, 0.5f + 1.5f / 60);
  // The army's own list is right as soon as merging ends; this extra frame is for the two old
  // units, whose references must be empty afterwards.
  arena.world.Step();
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  const auto close = army->GetCloseArmy();
  ASSERT_EQ(close.size(), 1u);
  EXPECT_EQ(close[0]->m_Level, 1);
  EXPECT_EQ(close[0]->GetSlotIndex(), 0);
  EXPECT_TRUE(HasChild(close[0], "MergeFX"));
  EXPECT_FALSE(Formation(0).IsPointBusy(1));
  EXPECT_EQ(army->GetUnits().size(), 1u);
}

TEST_F(AllyGroupTest, MergesChainUpwardsAndStopAtTheTopLevel) {
  // Three levels make level 2 the top, worth four units of level 0.
  AlliedLevels(3);
  army->Init(4, 0);  // one unit of the top level, 2
  ASSERT_EQ(army->GetCloseArmy().size(), 1u);
  BuyClose(2);
  EXPECT_FALSE(army->IsMerging(0));  // both at the top: nothing to merge
  EXPECT_EQ(army->GetCloseArmy().size(), 2u);

  // The first level-1 unit finds no partner, because the two standing units are of level 2. The
  // second one completes a pair, and the result stays at the top level beside the others.
  BuyClose(1);
  BuyClose(1);  // two level-1 units make a third level-2 unit
  FinishMerges();
  arena.world.Step();
  std::vector<int> levels;
  for (UnitAlly_Close* unit : army->GetCloseArmy())
    levels.push_back(unit->m_Level);
  EXPECT_EQ(levels, (std::vector<int>{2, 2, 2}));
}

TEST_F(AllyGroupTest, AUnitBoughtDuringAFightJoinsIt) {
  // The shipped table is used here, and the purchases are of levels 1 and 2 beside a starting unit
  // of level 0. With no two close units alike, no merge can replace the unit being checked.
  army->Init(1, 1);
  auto* enemy = arena.Spawn<UnitEnemy_Close>(kEnemyClose, {0, 0, 20});
  auto* enemies = arena.Group("Enemies", {enemy});
  army->Attack(enemies);
  UnitAlly_Close* bought = BuyClose(1);
  EXPECT_EQ(bought->GetActionType(), Unit::ActionType::ATTACK);
  EXPECT_EQ(bought->GetTarget(), enemies);
  // The action is set directly while the enemy still lives, so this checks only that a newcomer
  // copies the army's current action.
  army->ChangeAction(Group::ActionType::WIN);
  EXPECT_EQ(BuyClose(2)->GetActionType(), Unit::ActionType::WIN);
}

TEST_F(AllyGroupTest, AUnitBoughtBeforePlayStandsAndOneBoughtOnTheMarchMarches) {
  army->Init(1, 0);
  EXPECT_EQ(BuyClose(1)->GetActionType(), Unit::ActionType::IDLE);
  arena.EnterPhase(GamePhase::GAME);
  EXPECT_EQ(BuyClose(2)->GetActionType(), Unit::ActionType::MOVE);
}

// Units bought one after another, some while a merge still glides: whatever the timing, the
// army ends fully merged with the worth of what was bought, one merge cue per merge and
// one spawn cue per purchase.
struct PurchaseTiming {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // One entry per purchase: the number of frames to run before it. A glide lasts about 30 frames,
  // so 10 falls in the middle of one and 0 buys in the same frame as the purchase before.
  std::vector<int> framesBeforeEachPurchase;
  // The levels expected at the end, highest first. A unit of level n stands for 2^n purchases, so
  // five purchases give {2, 0}, which is 4 + 1.
  std::vector<int> levels;
  // Lets the test framework print the case by name in failure messages instead of dumping its
  // bytes.
  friend void PrintTo(const PurchaseTiming& timing, std::ostream* out) { *out << timing.name; }
};

class PurchaseDuringMergeTest : public AllyGroupTest,
                                public ::testing::WithParamInterface<PurchaseTiming> {};

TEST_P(PurchaseDuringMergeTest, EachPairIsMergedOnce) {
  AlliedLevels(3);
  int spawned = 0;
  int merged = 0;
  // The counter's address serves as the key by which the handler is removed again. The handlers
  // refer to local variables, so they must be gone before this function returns.
  FeelCues::onUnitSpawned.Add(&spawned, [&](Unit*) { ++spawned; });
  FeelCues::onUnitMerged.Add(&merged, [&](Unit*) { ++merged; });
  for (int frames : GetParam().framesBeforeEachPurchase) {
    for (int frame = 0; frame < frames; ++frame)
      arena.world.Step();
    BuyClose();
  }
  // Chained merges run one glide after another, so this gets more time than the default of 2
  // seconds.
  FinishMerges(5);
  arena.world.Step();
  FeelCues::onUnitSpawned.Remove(&spawned);
  FeelCues::onUnitMerged.Remove(&merged);
  EXPECT_FALSE(army->IsMerging(0));
  std::vector<int> levels;
  for (UnitAlly_Close* unit : army->GetCloseArmy())
    levels.push_back(unit->m_Level);
  // Sorting through reverse iterators puts the highest level first, which makes the comparison
  // independent of the slots the units ended in.
  std::sort(levels.rbegin(), levels.rend());
  EXPECT_EQ(levels, GetParam().levels);
  EXPECT_EQ(army->GetUnits().size(), GetParam().levels.size());
  const int bought = static_cast<int>(GetParam().framesBeforeEachPurchase.size());
  EXPECT_EQ(spawned, bought);
  // Each merge turns two units into one, so the number of merges is the purchases minus the units
  // left: four purchases ending in one unit make 3 merges. A pair merged twice or a lost unit
  // would break this sum.
  EXPECT_EQ(merged, bought - static_cast<int>(GetParam().levels.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Timings, PurchaseDuringMergeTest,
    ::testing::Values(PurchaseTiming{"TwoAtOnce", {0, 0}, {1}},
                      PurchaseTiming{"AThirdDuringTheGlide", {0, 0, 10}, {1, 0}},
                      PurchaseTiming{"APairDuringTheGlide", {0, 0, 10, 2}, {2}},
                      PurchaseTiming{"FourAtOnce", {0, 0, 0, 0}, {2}},
                      PurchaseTiming{"FiveTheLastAfterTheMerges", {0, 0, 5, 5, 120}, {2, 0}}),
    [](const ::testing::TestParamInfo<PurchaseTiming>& info) { return info.param.name; });

TEST_F(AllyGroupTest, TheHigherSlotGlidesIntoThePartnerAndMergingGoesOnWhenAPairIsGone) {
  AlliedLevels(2);
  army->Init(1, 0);
  UnitAlly_Close* standing = army->GetCloseArmy()[0];
  UnitAlly_Close* bought = BuyClose();
  const float start =
      Vector3::Distance(bought->transform()->position(), standing->transform()->position());
  // The partners must start well apart, or the halfway check below would prove nothing.
  ASSERT_GT(start, 0.5f);
  // 15 frames at 60 per second are 0.25 s, half of the glide.
  for (int frame = 0; frame < 15; ++frame)
    arena.world.Step();
  const float halfway =
      Vector3::Distance(bought->transform()->position(), standing->transform()->position());
  EXPECT_NEAR(halfway, start / 2, start / 10) << "half the glide of 0.5 s";

  engine::Destroy(standing->gameObject());  // the glider goes with it
  for (int frame = 0; frame < 3; ++frame)
    arena.world.Step();
  EXPECT_FALSE(army->IsMerging(0));
  // A fresh pair has to merge as usual, which shows that the interrupted merge left nothing behind
  // that blocks the formation.
  BuyClose();
  BuyClose();
  FinishMerges();
  arena.world.Step();
  const auto close = army->GetCloseArmy();
  ASSERT_EQ(close.size(), 1u);
  EXPECT_EQ(close[0]->m_Level, 1);
}

TEST_F(AllyGroupTest, MergingUnitsTakeNoHitsInAFightAndTheMergedUnitJoinsIt) {
  AlliedLevels(2);
  army->Init(1, 0);
  auto* enemy = arena.Spawn<UnitEnemy_Close>(kEnemyClose, {0, 0, 20});
  auto* enemies = arena.Group("Enemies", {enemy});
  army->Attack(enemies);
  UnitAlly_Close* standing = army->GetCloseArmy()[0];
  UnitAlly_Close* bought = BuyClose();
  // A hit of 1000 kills a unit in other tests, so full life afterwards means that the hit was
  // ignored. Both hits have to come before FinishMerges, while the two units are still blocked.
  standing->Hit(1000);
  bought->Hit(1000);
  EXPECT_EQ(standing->GetLife(), standing->GetLifeCount());
  EXPECT_EQ(bought->GetLife(), bought->GetLifeCount());
  FinishMerges();
  const auto close = army->GetCloseArmy();
  ASSERT_EQ(close.size(), 1u);
  EXPECT_EQ(close[0]->GetActionType(), Unit::ActionType::ATTACK);
  EXPECT_EQ(close[0]->GetTarget(), enemies);
}

TEST_F(AllyGroupTest, WithoutAFreeSlotAUnitFollowsTheFormationsCentreAndNothingBreaks) {
  Vector3 point;
  // Each call takes the slot it returns, and a negative result means none is left. This fills the
  // formation without spawning any units.
  while (Formation(0).GetNextFreePoint(point) >= 0) {
  }
  engine::LogCapture log;
  // Moves the army off the origin, so that standing at the formation's centre can be told apart
  // from standing at the world's zero point.
  army->transform()->SetPosition({3, 0, 4});
  UnitAlly_Close* homeless = BuyClose(2);
  EXPECT_EQ(homeless->GetSlotIndex(), -1);
  EXPECT_EQ(homeless->GetPoint(), Vector3::zero());
  EXPECT_TRUE(engine::Approximately(homeless->transform()->position(),
                                    army->GetPosition(0, Vector3::zero())));
  EXPECT_TRUE(log.Contains("no free close slot"));

  army->StartMove();
  army->transform()->SetPosition({3, 0, 9});
  // Runs one physics update by hand after the army has moved 5 ahead, enough to see the unit set
  // off towards the centre.
  homeless->FixedUpdate();
  EXPECT_GT(homeless->m_Rigidbody->velocity().z, 0);

  // Exactly one slot is free before the unit dies. If its index of -1 freed something too, the
  // count would differ, and the next purchase must find slot 5.
  Formation(0).FreePoint(5);
  homeless->Hit(1000);  // frees nothing: it held no slot
  EXPECT_EQ(Formation(0).GetFreePointCount(), 1);
  EXPECT_EQ(BuyClose(2)->GetSlotIndex(), 5);
}

TEST_F(AllyGroupTest, TheArmyDiesBeforeItsLastSlotIsFreedAndThenStandsWhereItIs) {
  army->Init(1, 0);
  UnitAlly_Close* last = army->GetCloseArmy()[0];
  army->transform()->SetPosition({1, 0, 2});
  bool slotStillBusy = false;
  // The handler runs inside Hit and records the slot at that moment. The flag starts as false, so
  // the test also fails if the event never comes.
  army->onGroupDied.Add(&slotStillBusy,
                        [&](Group*) { slotStillBusy = Formation(0).IsPointBusy(0); });
  last->Hit(1000);
  EXPECT_TRUE(slotStillBusy);
  EXPECT_FALSE(Formation(0).IsPointBusy(0));
  EXPECT_TRUE(army->GetCloseArmy().empty());
  // With no units left there is no mean to take, and the army's own position is given instead.
  EXPECT_EQ(army->GetAveragePosition(), Vector3(1, 0, 2));
}

TEST_F(AllyGroupTest, ADeadUnitFreesItsOwnSlotInItsOwnKindsFormationOnly) {
  AlliedLevels(1);  // nothing merges: three units of each kind in slots 0, 1 and 2
  army->Init(3, 3);
  // Reads the first four slots of a formation. The fourth is never filled here, so a unit put in
  // the wrong place would show up as well.
  const auto busy = [this](int formation) {
    std::vector<bool> slots;
    for (int slot = 0; slot < 4; ++slot)
      slots.push_back(Formation(formation).IsPointBusy(slot));
    return slots;
  };
  // The two deaths use different slots, 1 for distant and 2 for close, so freeing the right index
  // in the wrong formation cannot go unnoticed.
  army->GetDistantArmy()[1]->Hit(1000);
  EXPECT_EQ(busy(1), (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(busy(0), (std::vector<bool>{true, true, true, false}));
  army->GetCloseArmy()[2]->Hit(1000);
  EXPECT_EQ(busy(0), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(busy(1), (std::vector<bool>{true, false, true, false}));
  // The next unit of each kind takes the place its own kind left.
  UnitAlly_Distant* distant = army->RegisterUnit<UnitAlly_Distant>(
      army->m_UnitData->m_DistantAllyUnits[0].get(), false, true);
  EXPECT_EQ(distant->GetSlotIndex(), 1);
  EXPECT_EQ(BuyClose()->GetSlotIndex(), 2);
  EXPECT_EQ(army->GetCloseArmy().size(), 3u);
  EXPECT_EQ(army->GetDistantArmy().size(), 3u);
}

TEST_F(AllyGroupTest, TheAveragePositionIsTheMeanOfTheBodies) {
  army->Init(1, 1);
  const auto units = army->GetUnits();
  // The mean of (2, 0, 0) and (0, 0, 4) is (1, 0, 2).
  units[0]->transform()->SetPosition({2, 0, 0});
  units[1]->transform()->SetPosition({0, 0, 4});
  EXPECT_TRUE(engine::Approximately(army->GetAveragePosition(), {1, 0, 2}));
}

TEST_F(AllyGroupTest, PlayStartsTheMarchAndAlliesRunAfterTheirSlots) {
  // With the shipped table the two close units merge at once, which leaves one unit of each kind
  // to follow.
  army->Init(2, 1);
  arena.EnterPhase(GamePhase::GAME);
  EXPECT_EQ(army->GetActionType(), Group::ActionType::MOVE);
  for (Unit* unit : army->GetUnits())
    EXPECT_EQ(unit->GetActionType(), Unit::ActionType::MOVE);
  army->transform()->SetPosition({0, 0, 6});
  arena.world.RunGameSeconds(4);
  for (UnitAlly* unit : {static_cast<UnitAlly*>(army->GetCloseArmy()[0]),
                         static_cast<UnitAlly*>(army->GetDistantArmy()[0])}) {
    // The slot is worked out from where the army stands after the run, so the units are measured
    // against the army's present place.
    const Vector3 slot = army->GetPosition(unit->GetGeneratorIndex(), unit->GetPoint());
    EXPECT_LT(Vector3::Distance(unit->transform()->position(), slot), 0.3f);
  }
}

}  // namespace
