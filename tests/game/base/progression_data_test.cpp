/*
 * Checks how level-dependent values come out of ProgressionData: a curve sampled at the level's
 * share of a maximum level picks a point between the two ends of a range. Counts and gem rewards
 * round that point, while group strengths use two such points as bounds for a random draw. Each
 * test fills fresh data through SetConstant, then sets the ranges it queries.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/base/progression_data.h"
#include "platform/math/random.h"

using engine::AnimationCurve;
using game::ProgressionData;

namespace {

// Group count and gem reward share one query shape; the strengths draw from the generator.
void SetConstant(ProgressionData& data, float curveValue) {
  data.m_EnemyGroupCountMaxLevel = data.m_HCRewardMaxLevel = 10;
  data.m_EnemyGroupCloseLevelMaxLevel = data.m_EnemyGroupDistantLevelMaxLevel = 10;
  data.m_EnemyGroupCountCurve = data.m_HCRewardCurve = AnimationCurve::Constant(0, 1, curveValue);
  data.m_EnemyGroupCloseLevelCurve = data.m_EnemyGroupDistantLevelCurve =
      AnimationCurve::Constant(0, 1, curveValue);
}

// 2.5 becoming 2 rules out rounding halves up, and 3.5 becoming 4 rules out rounding them down.
TEST(ProgressionDataTest, CountsRoundHalvesToEvenAndClampTheCurve) {
  struct Case {
    float curve;
    engine::Vector2Int pair;
    int expected;
  } cases[] = {
      {0.5f, {2, 5}, 4},   // 3.5
      {0.5f, {2, 3}, 2},   // 2.5
      {-3.0f, {2, 9}, 2},  // below 0 gives x
      {7.0f, {2, 9}, 9},   // above 1 gives y
      {0.5f, {10, 0}, 5},  // falling pair
  };
  for (const Case& c : cases) {
    ProgressionData data;
    SetConstant(data, c.curve);
    data.m_EnemyGroupCountRange = data.m_HCRewardRange = c.pair;
    EXPECT_EQ(data.GetEnemyGroupCount(3), c.expected) << c.curve;
    EXPECT_EQ(data.GetHCReward(3), c.expected) << c.curve;
  }
}

TEST(ProgressionDataTest, TheCurveIsSampledAtLevelOverMaxLevel) {
  ProgressionData data;
  SetConstant(data, 0);
  data.m_EnemyGroupCountCurve = AnimationCurve::Linear(0, 0, 1, 1);
  data.m_EnemyGroupCountRange = {0, 100};
  // Level 1 of 10 samples the line at 0.1, which gives 10; level 25 would sample at 2.5 but stays
  // at the top end, 100.
  EXPECT_EQ(data.GetEnemyGroupCount(1), 10);
  EXPECT_EQ(data.GetEnemyGroupCount(10), 100);
  EXPECT_EQ(data.GetEnemyGroupCount(25), 100);
}

TEST(ProgressionDataTest, StrengthsDrawWithinLowInclusiveHighExclusive) {
  engine::Random::InitState(3);
  ProgressionData data;
  SetConstant(data, 1);
  data.m_EnemyGroupCloseMinLevelRange = {1, 1};
  data.m_EnemyGroupCloseMaxLevelRange = {1, 1};
  data.m_EnemyGroupDistantMinLevelRange = {0, 0};
  // Equal pairs pin a bound whatever the curve says. The draw runs from 0 up to but excluding 3,
  // while the close bounds, both 1, still yield 1.
  data.m_EnemyGroupDistantMaxLevelRange = {3, 3};
  std::set<int> distant;
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(data.GetEnemyGroupCloseLevel(4), 1);
    distant.insert(data.GetEnemyGroupDistantLevel(4));
  }
  EXPECT_EQ(distant, (std::set<int>{0, 1, 2}));
}

TEST(ProgressionDataTest, NegativeStrengthBoundsFloorDownwards) {
  engine::Random::InitState(3);
  ProgressionData data;
  SetConstant(data, 0.5f);
  data.m_EnemyGroupCloseMinLevelRange = {-1, 0};  // lerp -0.5 floors to -1
  // With 0 excluded, -1 is the one value left; truncating -0.5 towards zero would give 0 instead.
  data.m_EnemyGroupCloseMaxLevelRange = {0, 0};
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(data.GetEnemyGroupCloseLevel(5), -1);
}

}  // namespace
