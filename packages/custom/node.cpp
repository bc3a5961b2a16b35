/*
 * Keeps a node's neighbours and the links to them in two parallel lists, filled by Link::Awake and
 * searched by target.
 */
#include "packages/custom/node.h"

#include <algorithm>

namespace CustomPackages {

void Node::RegisterLink(Node* target, Link* link, bool forward) {
  m_ReachableNodes.emplace_back(target);
  m_Links.push_back(NodeLink{link, forward});
}

bool Node::IsNodeReachable(const Node* target) const {
  return GetLink(target).has_value();
}

std::optional<NodeLink> Node::GetLink(const Node* target) const {
  if (!target)
    return std::nullopt;
  auto found = std::find(m_ReachableNodes.begin(), m_ReachableNodes.end(), target);
  if (found == m_ReachableNodes.end())
    return std::nullopt;
  // The lists grow together, so one index serves both. If two links lead to the same target, the
  // one registered first is used.
  return m_Links[found - m_ReachableNodes.begin()];
}

}  // namespace CustomPackages
