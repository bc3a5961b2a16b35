#pragma once

#include "packages/custom/point_generator.h"

namespace CustomPackages {

// A cubic grid clipped to a ball around the origin.
class PointGeneratorSphere : public PointGenerator {
 public:
  float m_Radius = 4;
  float m_PointOffset = 1;

  void Visit(engine::FieldVisitor& v) override;
  void Generate() override;
};

}  // namespace CustomPackages
