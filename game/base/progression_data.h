#pragma once

#include "platform/assets/asset.h"
#include "platform/math/animation_curve.h"
#include "platform/math/vector2.h"

namespace game {

// Curves that turn the level number into enemy group counts, group strengths and the
// level's gem reward. A pair holds the value at curve value 0 (x) and 1 (y).
class ProgressionData : public engine::Asset {
 public:
  int m_EnemyGroupCountMaxLevel = 1;
  engine::Vector2Int m_EnemyGroupCountRange;
  engine::AnimationCurve m_EnemyGroupCountCurve;
  int m_EnemyGroupCloseLevelMaxLevel = 1;
  engine::Vector2Int m_EnemyGroupCloseMinLevelRange;
  engine::Vector2Int m_EnemyGroupCloseMaxLevelRange;
  engine::AnimationCurve m_EnemyGroupCloseLevelCurve;
  int m_EnemyGroupDistantLevelMaxLevel = 1;
  engine::Vector2Int m_EnemyGroupDistantMinLevelRange;
  engine::Vector2Int m_EnemyGroupDistantMaxLevelRange;
  engine::AnimationCurve m_EnemyGroupDistantLevelCurve;
  int m_HCRewardMaxLevel = 1;
  engine::Vector2Int m_HCRewardRange;
  engine::AnimationCurve m_HCRewardCurve;

  void Visit(engine::FieldVisitor& v) override;

  int GetEnemyGroupCount(int level) const;
  // Number of level-0 close units one enemy group is built from; draws once.
  int GetEnemyGroupCloseLevel(int level) const;
  int GetEnemyGroupDistantLevel(int level) const;
  // The fewest level-0 units of each kind that a group of `level` can be drawn with.
  int GetLeastEnemyGroupCloseLevel(int level) const;
  int GetLeastEnemyGroupDistantLevel(int level) const;
  int GetHCReward(int level) const;

  // Ends far beyond the shipped tuning that still keep a level's objects and its time
  // bounded: a level places its groups one after another, a group holds its units merged,
  // and every gem of the reward flies in as a pickup of its own.
  static constexpr int kMostEnemyGroups = 100;
  static constexpr int kMostGroupUnits = 10000;
  static constexpr int kMostHCReward = 1000;
  // Whether every end of every range lies from 0 to its most: the checks that play levels
  // through only mean something then.
  bool HasBoundedRanges() const;
};

}  // namespace game
