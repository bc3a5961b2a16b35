#pragma once

#include "packages/custom/link.h"
#include "platform/core/ref.h"

namespace CustomPackages {

// A node's way to one neighbour: the link, and whether going there follows the link's own
// direction (from its m_FromNode to its m_ToNode).
struct NodeLink {
  engine::Ref<Link> m_Link;
  bool m_Forward = true;
};

}  // namespace CustomPackages
