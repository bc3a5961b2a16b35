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
  m_Busy.assign(m_Points.size(), false);
}

void PointGenerator::GeneratePoint(const engine::Vector3& _Position) {
  m_Points.push_back(_Position);
}

void PointGenerator::Clear() {
  m_Points.clear();
}

void PointGenerator::FreeAllPoints() {
  m_Busy.assign(m_Busy.size(), false);
}

void PointGenerator::CheckIndex(int _Index) const {
  if (_Index < 0 || _Index >= static_cast<int>(m_Busy.size()))
    throw std::out_of_range("slot " + std::to_string(_Index) + " of a generator with " +
                            std::to_string(m_Busy.size()) + " slots");
}

void PointGenerator::LockPoint(int _Index) {
  CheckIndex(_Index);
  m_Busy[_Index] = true;
}

void PointGenerator::FreePoint(int _Index) {
  CheckIndex(_Index);
  m_Busy[_Index] = false;
}

bool PointGenerator::IsPointBusy(int _Index) const {
  CheckIndex(_Index);
  return m_Busy[_Index];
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
  m_Busy[free[pick]] = true;
  return m_Points[free[pick]];
}

int PointGenerator::GetNextFreePoint(engine::Vector3& _Point) {
  for (int i = 0; i < static_cast<int>(m_Busy.size()); ++i) {
    if (!m_Busy[i]) {
      m_Busy[i] = true;
      _Point = m_Points[i];
      return i;
    }
  }
  _Point = engine::Vector3::zero();
  return -1;
}

void PointGenerator::GenerateSectorRings(float _FirstRadius, float _MaxRadius, float _PointOffset,
                                         float _LineOffset, float _HalfAngle,
                                         float _AngleDirection) {
  float r = _FirstRadius;
  do {
    const float centre = _AngleDirection * kDegToRad;
    const float half = _HalfAngle * kDegToRad;
    const float step = _PointOffset / (kPi * r);
    float a = centre - half;
    do {
      GeneratePoint(engine::Vector3(r * std::cos(a), 0, r * std::sin(a)));
      a += step;
    } while (a < centre + half);
    r += _LineOffset;
  } while (r < _MaxRadius);
}

}  // namespace CustomPackages
