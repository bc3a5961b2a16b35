/*
 * Keeps a list of local positions and a parallel list of busy flags, and hands positions out as
 * slots. Shapes fill m_Points through GeneratePoint; Awake then sizes m_Busy to match, and from
 * there on an index means the same slot in both lists. Locking, freeing, counting and searching
 * decide by the flags, so before Awake there are no slots to give.
 */
#include "packages/custom/point_generator.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/assets/field_visitor.h"
#include "platform/math/random.h"

namespace CustomPackages {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegToRad = 0.017453292f;

}  // namespace

void PointGenerator::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Points", m_Points);
}

void PointGenerator::Awake() {
  // Slots start free. Points added after this have no flag, so they cannot be locked or handed out
  // until Awake runs again.
  m_Busy.assign(m_Points.size(), false);
}

void PointGenerator::GeneratePoint(const engine::Vector3& position) {
  m_Points.push_back(position);
}

void PointGenerator::Clear() {
  m_Points.clear();
}

void PointGenerator::FreeAllPoints() {
  m_Busy.assign(m_Busy.size(), false);
}

void PointGenerator::CheckIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(m_Busy.size()))
    throw std::out_of_range("slot " + std::to_string(index) + " of a generator with " +
                            std::to_string(m_Busy.size()) + " slots");
}

void PointGenerator::LockPoint(int index) {
  CheckIndex(index);
  m_Busy[index] = true;
}

void PointGenerator::FreePoint(int index) {
  CheckIndex(index);
  m_Busy[index] = false;
}

bool PointGenerator::IsPointBusy(int index) const {
  CheckIndex(index);
  return m_Busy[index];
}

int PointGenerator::GetFreePointCount() const {
  int count = 0;
  for (bool busy : m_Busy)
    count += busy ? 0 : 1;
  return count;
}

engine::Vector3 PointGenerator::GetRandomFreePoint() {
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(m_Busy.size()); ++i) {
    if (!m_Busy[i])
      free.push_back(i);
  }
  // The draw comes first, as it always did: the shared sequence must not depend on fullness.
  const int pick = engine::Random::Range(0, static_cast<int>(free.size()));
  if (free.empty())
    throw std::out_of_range("no free slot among " + std::to_string(m_Busy.size()));
  // pick indexes the list of free slots, not the slots themselves: with slots 1 and 3 free, a pick
  // of 1 locks slot 3.
  m_Busy[free[pick]] = true;
  return m_Points[free[pick]];
}

int PointGenerator::GetNextFreePoint(engine::Vector3& point) {
  for (int i = 0; i < static_cast<int>(m_Busy.size()); ++i) {
    if (!m_Busy[i]) {
      m_Busy[i] = true;
      point = m_Points[i];
      return i;
    }
  }
  point = engine::Vector3::zero();
  return -1;
}

void PointGenerator::GenerateSectorRings(float firstRadius, float maxRadius, float pointOffset,
                                         float lineOffset, float halfAngle, float angleDirection) {
  float r = firstRadius;
  // Tested at the end, so there is at least one ring, and each ring has at least one point at its
  // start angle, even with a halfAngle of 0. Both offsets must be positive for the loops to
  // advance.
  do {
    const float centre = angleDirection * kDegToRad;
    const float half = halfAngle * kDegToRad;
    // Radians; dividing by the radius keeps the spacing along the arc equal on inner and outer
    // rings.
    const float step = pointOffset / (kPi * r);
    float a = centre - half;
    do {
      GeneratePoint(engine::Vector3(r * std::cos(a), 0, r * std::sin(a)));
      a += step;
    } while (a < centre + half);
    r += lineOffset;
  } while (r < maxRadius);
}

}  // namespace CustomPackages
