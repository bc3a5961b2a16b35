#pragma once

#include "packages/custom/point_generator.h"
#include "platform/math/vector2.h"

namespace CustomPackages {

// A flat grid in x–z starting at the corner (-m_Size / 2).
class PointGeneratorRectangle : public PointGenerator {
 public:
  engine::Vector2 m_Size{3, 3};
  float m_PointOffset = 0.5f;

  void Visit(engine::FieldVisitor& v) override;
  void Generate() override;
};

}  // namespace CustomPackages
