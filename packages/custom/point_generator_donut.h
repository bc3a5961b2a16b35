#pragma once

#include "packages/custom/point_generator.h"
#include "platform/math/vector2.h"

namespace CustomPackages {

// Rings of a donut sector: from m_RadiusRange.x to below m_RadiusRange.y.
class PointGeneratorDonut : public PointGenerator {
 public:
  engine::Vector2 m_RadiusRange{2, 4};
  float m_PointOffset = 1;
  float m_LineOffset = 1;
  float m_HalfAngle = 45;
  float m_AngleDirection = 0;

  void Visit(engine::FieldVisitor& v) override;
  void Generate() override;
};

}  // namespace CustomPackages
