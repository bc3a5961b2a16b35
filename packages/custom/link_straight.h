#pragma once

#include "packages/custom/link.h"

namespace CustomPackages {

// A straight segment. Positions are not clamped: beyond either end the line goes on.
class Link_Straight : public Link {
 public:
  engine::Vector3 GetPositionByTime(float time) override;
  engine::Vector3 GetPositionByDistance(float distance) override;

 protected:
  void ComputeCache() override;

 private:
  engine::Vector3 m_Diff;
  engine::Vector3 m_Direction;
};

}  // namespace CustomPackages
