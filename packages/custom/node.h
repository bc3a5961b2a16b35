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
  void RegisterLink(Node* target, Link* link, bool forward);
  bool IsNodeReachable(const Node* target) const;
  // The first record for `target`; nothing when it is not a neighbour.
  std::optional<NodeLink> GetLink(const Node* target) const;

 private:
  std::vector<engine::Ref<Node>> m_ReachableNodes;
  std::vector<NodeLink> m_Links;
};

}  // namespace CustomPackages
