#pragma once

#include <optional>
#include <vector>

#include "packages/custom/node_link.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace CustomPackages {

// A waypoint: its object's position, and the neighbours its links registered, each with
// the link leading there at the same position in the two lists.
class Node : public engine::Behaviour {
 public:
  void RegisterLink(Node* _Target, Link* _Link, bool _Forward);
  bool IsNodeReachable(const Node* _Target) const;
  // The first record for `_Target`; nothing when it is not a neighbour.
  std::optional<NodeLink> GetLink(const Node* _Target) const;

 private:
  std::vector<engine::Ref<Node>> m_ReachableNodes;
  std::vector<NodeLink> m_Links;
};

}  // namespace CustomPackages
