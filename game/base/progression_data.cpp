/*
 * Turns a level into a number in two steps: the level's fraction of a curve's own last level is
 * looked up on that curve, and the clamped result blends between the two ends of a pair. Group
 * counts and gem rewards are rounded to the nearest whole number. Strengths blend a lower and an
 * upper pair with the same curve value and draw between the two results. The least-strength
 * queries compute that lower bound alone, without a draw. Nothing is remembered between calls, so
 * asking twice for a strength draws twice.
 */
#include "game/base/progression_data.h"

#include <cmath>

#include "platform/assets/field_visitor.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"

namespace game {
namespace {

// The curve's value at `level` of `maxLevel`, clamped so results stay within the pair.
float Progress(const engine::AnimationCurve& curve, int level, int maxLevel) {
  // Both casts matter: level 5 of 20 gives 0.25, where integer division would give 0. maxLevel
  // must not be zero.
  float t = static_cast<float>(level) / static_cast<float>(maxLevel);
  return engine::Mathf::Clamp01(curve.Evaluate(t));
}

// The pair may also fall: (8, 2) at 0.5 gives 5. There is no clamp here, so c has to come from
// Progress to stay between the ends.
float Lerp(const engine::Vector2Int& pair, float c) {
  float a = static_cast<float>(pair.x);
  float b = static_cast<float>(pair.y);
  return a + (b - a) * c;
}

int LeastStrength(const engine::Vector2Int& minPair, float c) {
  // Rounds down, so (2, 5) at 0.5 gives 3.5 and then 3.
  return engine::Mathf::FloorToInt(Lerp(minPair, c));
}

int RandomStrength(const engine::Vector2Int& minPair, const engine::Vector2Int& maxPair, float c) {
  int lo = LeastStrength(minPair, c);
  int hi = engine::Mathf::FloorToInt(Lerp(maxPair, c));
  // Both bounds follow the same c, so the span moves as a whole with the level: (2, 6) and (4, 10)
  // at 0.5 draw between 4 and 7.
  return engine::Random::Range(lo, hi);
}

// Each end is held to both limits because a pair may fall: with a most of 100, (200, 5) fails on x
// although y is fine.
bool InBounds(const engine::Vector2Int& range, int most) {
  return range.x >= 0 && range.x <= most && range.y >= 0 && range.y <= most;
}

}  // namespace

// Checking the ends is enough to bound the results, since the curve value is clamped to 0 to 1 and
// a blend cannot leave its pair. Last levels and curves are not looked at.
bool ProgressionData::HasBoundedRanges() const {
  return InBounds(m_EnemyGroupCountRange, kMostEnemyGroups) &&
         InBounds(m_EnemyGroupCloseMinLevelRange, kMostGroupUnits) &&
         InBounds(m_EnemyGroupCloseMaxLevelRange, kMostGroupUnits) &&
         InBounds(m_EnemyGroupDistantMinLevelRange, kMostGroupUnits) &&
         InBounds(m_EnemyGroupDistantMaxLevelRange, kMostGroupUnits) &&
         InBounds(m_HCRewardRange, kMostHCReward);
}

void ProgressionData::Visit(engine::FieldVisitor& v) {
  v.Field("m_EnemyGroupCountMaxLevel", m_EnemyGroupCountMaxLevel);
  v.Field("m_EnemyGroupCountRange", m_EnemyGroupCountRange);
  v.Field("m_EnemyGroupCountCurve", m_EnemyGroupCountCurve);
  v.Field("m_EnemyGroupCloseLevelMaxLevel", m_EnemyGroupCloseLevelMaxLevel);
  v.Field("m_EnemyGroupCloseMinLevelRange", m_EnemyGroupCloseMinLevelRange);
  v.Field("m_EnemyGroupCloseMaxLevelRange", m_EnemyGroupCloseMaxLevelRange);
  v.Field("m_EnemyGroupCloseLevelCurve", m_EnemyGroupCloseLevelCurve);
  v.Field("m_EnemyGroupDistantLevelMaxLevel", m_EnemyGroupDistantLevelMaxLevel);
  v.Field("m_EnemyGroupDistantMinLevelRange", m_EnemyGroupDistantMinLevelRange);
  v.Field("m_EnemyGroupDistantMaxLevelRange", m_EnemyGroupDistantMaxLevelRange);
  v.Field("m_EnemyGroupDistantLevelCurve", m_EnemyGroupDistantLevelCurve);
  v.Field("m_HCRewardMaxLevel", m_HCRewardMaxLevel);
  v.Field("m_HCRewardRange", m_HCRewardRange);
  v.Field("m_HCRewardCurve", m_HCRewardCurve);
}

int ProgressionData::GetEnemyGroupCount(int level) const {
  float c = Progress(m_EnemyGroupCountCurve, level, m_EnemyGroupCountMaxLevel);
  // Rounds to nearest, unlike the strengths: (1, 4) at 0.6 gives 2.8 and so 3 groups, where
  // rounding down would give 2.
  return engine::Mathf::RoundToInt(Lerp(m_EnemyGroupCountRange, c));
}

int ProgressionData::GetEnemyGroupCloseLevel(int level) const {
  float c = Progress(m_EnemyGroupCloseLevelCurve, level, m_EnemyGroupCloseLevelMaxLevel);
  return RandomStrength(m_EnemyGroupCloseMinLevelRange, m_EnemyGroupCloseMaxLevelRange, c);
}

int ProgressionData::GetEnemyGroupDistantLevel(int level) const {
  float c = Progress(m_EnemyGroupDistantLevelCurve, level, m_EnemyGroupDistantLevelMaxLevel);
  return RandomStrength(m_EnemyGroupDistantMinLevelRange, m_EnemyGroupDistantMaxLevelRange, c);
}

int ProgressionData::GetLeastEnemyGroupCloseLevel(int level) const {
  // Has to use the same curve, last level and lower pair as GetEnemyGroupCloseLevel, or the least
  // would no longer match what is drawn.
  float c = Progress(m_EnemyGroupCloseLevelCurve, level, m_EnemyGroupCloseLevelMaxLevel);
  return LeastStrength(m_EnemyGroupCloseMinLevelRange, c);
}

int ProgressionData::GetLeastEnemyGroupDistantLevel(int level) const {
  float c = Progress(m_EnemyGroupDistantLevelCurve, level, m_EnemyGroupDistantLevelMaxLevel);
  return LeastStrength(m_EnemyGroupDistantMinLevelRange, c);
}

int ProgressionData::GetHCReward(int level) const {
  float c = Progress(m_HCRewardCurve, level, m_HCRewardMaxLevel);
  return engine::Mathf::RoundToInt(Lerp(m_HCRewardRange, c));
}

}  // namespace game
