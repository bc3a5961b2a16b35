#pragma once

#include "packages/custom/point_generator.h"

namespace CustomPackages {

// Rings of a circle sector around the origin, from m_LineOffset outwards.
class PointGeneratorCircle : public PointGenerator {
 public:
  float m_Radius = 4;
  float m_PointOffset = 1;
  float m_LineOffset = 1;
  float m_HalfAngle = 45;
  float m_AngleDirection = 0;

  void Visit(engine::FieldVisitor& v) override;
  void Generate() override;
};

}  // namespace CustomPackages
