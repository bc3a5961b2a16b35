#include "packages/custom/node.h"

#include <algorithm>

namespace CustomPackages {

void Node::RegisterLink(Node* _Target, Link* _Link, bool _Forward) {
  m_ReachableNodes.emplace_back(_Target);
  m_Links.push_back(NodeLink{_Link, _Forward});
}

bool Node::IsNodeReachable(const Node* _Target) const {
  return GetLink(_Target).has_value();
}

std::optional<NodeLink> Node::GetLink(const Node* _Target) const {
  if (!_Target)
    return std::nullopt;
  auto found = std::find(m_ReachableNodes.begin(), m_ReachableNodes.end(), _Target);
  if (found == m_ReachableNodes.end())
    return std::nullopt;
  return m_Links[found - m_ReachableNodes.begin()];
}

}  // namespace CustomPackages
