#pragma once

#include <array>
#include <string>
#include <vector>

#include "packages/custom/node.h"
#include "packages/custom/node_link.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/ref.h"
#include "platform/event/event.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace CustomPackages {

// A route through linked nodes, travelled by distance. The link chain is built on first
// use and never again, so later changes to m_Path or m_MovingMode have no effect.
class NodePath {
 public:
  // TELEPORT runs to the last node and jumps back to the first; PING_PONG runs there and
  // back; LOOP also takes the link from the last node to the first.
  enum class MovingMode { TELEPORT = 0, PING_PONG = 1, LOOP = 2 };
  using OnNodeReached = engine::Event<int /*nodeIndex*/, Node* /*node*/, float /*newDistance*/>;

  // Raised by MoveByDistance when a move starts at the route's start or passes a node.
  OnNodeReached onNodeReached;
  std::vector<engine::Ref<Node>> m_Path;
  MovingMode m_MovingMode = MovingMode::TELEPORT;

  void Visit(engine::FieldVisitor& v);

  float GetLength();
  // Distances wrap around the route's length.
  engine::Vector3 GetPosByDistance(float distance);
  // Where the route first reaches `node`; the route's length for a node it never reaches.
  float GetNodeDistance(const Node* node);
  // Position at `toDistance` and, in `rotation`, the heading from `fromDistance` to `toDistance`.
  // Reports the route's start when `fromDistance` is not past it, and the node ending the link
  // where the step began when the step leaves that link (one node per step, however many it
  // passes).
  engine::Vector3 MoveByDistance(float fromDistance, float toDistance,
                                 engine::Quaternion& rotation);

  // Why the route cannot be travelled (too few nodes, an unlinked pair, no length); empty
  // when it can. Positions of an unusable route stay at its first node.
  std::string Problem();

 private:
  struct Place {
    int entry;
    float local;
  };

  void ComputeCache();
  bool AppendLink(int fromIndex, int toIndex);
  Place FindPlace(float travelled) const;
  engine::Vector3 LocalPosition(const Place& place) const;
  Node* StartNode(const NodeLink& entry) const;
  Node* EndNode(const NodeLink& entry) const;
  engine::Vector3 FirstNodePosition() const;

  bool m_HasCache = false;
  std::vector<NodeLink> m_NodeLinks;
  float m_Length = 0;
  std::string m_Problem;
};

}  // namespace CustomPackages

template <>
struct engine::EnumNames<CustomPackages::NodePath::MovingMode> {
  static constexpr std::array names{"TELEPORT", "PING_PONG", "LOOP"};
};
