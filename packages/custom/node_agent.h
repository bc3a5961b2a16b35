#pragma once

#include "packages/custom/node_path.h"
#include "platform/core/behaviour.h"
#include "platform/math/quaternion.h"
#include "platform/routine/routine.h"

namespace CustomPackages {

// Drives its object along a route at constant speed, turning smoothly towards the
// heading of each step.
class NodeAgent : public engine::Behaviour {
 public:
  NodePath m_NodePath;
  float m_Speed = 1;  // units per second
  float m_RotLerpFactor = 5;
  bool m_IsPaused = false;

  void Visit(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Stops the agent for half a second of game time.
  engine::Routine PauseAndResume();
  float distance() const { return m_Distance; }

 private:
  void OnNodeReached(int nodeIndex, Node* node, float newDistance);

  float m_Distance = 0;
  bool m_HasRotation = false;
  engine::Quaternion m_Rotation;
  bool m_CanTravel = false;
};

}  // namespace CustomPackages
