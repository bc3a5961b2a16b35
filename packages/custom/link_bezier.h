#pragma once

#include "packages/custom/link.h"
#include "platform/core/game_object.h"

namespace CustomPackages {

// A quadratic Bézier curve from m_FromNode to m_ToNode, bent towards m_ControlTr. A
// distance maps linearly onto the curve parameter (not onto arc length) and is clamped
// to the ends.
class Link_Bezier : public Link {
 public:
  static constexpr float c_LengthPrecision = 0.01f;

  engine::Ref<engine::GameObject> m_ControlTr;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  engine::Vector3 GetPositionByTime(float time) override;
  engine::Vector3 GetPositionByDistance(float distance) override;

 protected:
  // Sums a polyline sampled every c_LengthPrecision of the parameter.
  void ComputeCache() override;
};

}  // namespace CustomPackages
