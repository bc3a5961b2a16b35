#pragma once

#include "packages/custom/point_generator.h"

namespace CustomPackages {

// Cell centres of a box grid, x fastest, then y, then z.
class PointGeneratorParallelepiped : public PointGenerator {
 public:
  engine::Vector3 m_Size{3, 3, 3};
  float m_PointOffset = 0.5f;
  // Kept for the designers' set-up; the whole box is always filled.
  bool m_OnlyBorders = false;

  void Visit(engine::FieldVisitor& v) override;
  void Generate() override;
};

}  // namespace CustomPackages
