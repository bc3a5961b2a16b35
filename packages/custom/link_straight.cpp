/*
 * Places points on a line from a cached offset and unit direction: for a link 4 long, time 0.5 and
 * distance 2 give the same point.
 */
#include "packages/custom/link_straight.h"

namespace CustomPackages {

void Link_Straight::ComputeCache() {
  m_Diff = ToPosition() - FromPosition();
  m_Direction = m_Diff.normalized();
  m_Length = m_Diff.magnitude();
}

engine::Vector3 Link_Straight::GetPositionByTime(float time) {
  EnsureCache();
  return FromPosition() + m_Diff * time;
}

engine::Vector3 Link_Straight::GetPositionByDistance(float distance) {
  EnsureCache();
  return FromPosition() + m_Direction * distance;
}

}  // namespace CustomPackages
