#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace CustomPackages {

class Node;

// Joins two nodes; its own direction runs from m_FromNode to m_ToNode. It registers itself
// with both nodes when created. Shapes compute their cached values on first use and never
// again, so nodes moved later keep the cached shape.
class Link : public engine::Behaviour {
 public:
  engine::Ref<Node> m_FromNode;
  engine::Ref<Node> m_ToNode;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;

  // Point at curve parameter `time` (0 at m_FromNode, 1 at m_ToNode).
  virtual engine::Vector3 GetPositionByTime(float time) = 0;
  // Point `distance` along the link from m_FromNode.
  virtual engine::Vector3 GetPositionByDistance(float distance) = 0;
  float GetLength();

 protected:
  // Runs ComputeCache the first time only; the flag is set before, so that the computation
  // may use the link's own positions.
  void EnsureCache();
  virtual void ComputeCache() = 0;
  engine::Vector3 FromPosition() const;
  engine::Vector3 ToPosition() const;

  bool m_HasCache = false;
  float m_Length = 0;
};

}  // namespace CustomPackages
