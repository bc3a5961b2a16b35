/*
 * Registers a link with the nodes at both its ends and computes its length on demand.
 */
#include "packages/custom/link.h"

#include "packages/custom/node.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace CustomPackages {

void Link::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_FromNode", m_FromNode);
  v.Field("m_ToNode", m_ToNode);
}

void Link::Awake() {
  if (!m_FromNode || !m_ToNode) {
    engine::Log::Error(TypeName() + " \"" + gameObject()->name() +
                       "\": m_FromNode and m_ToNode must both name a Node; the link joins nothing");
    return;
  }
  // Both ends get a record, so the link can be travelled either way; the flag tells a node whether
  // leaving it follows the link's own direction.
  m_FromNode->RegisterLink(m_ToNode.get(), this, true);
  m_ToNode->RegisterLink(m_FromNode.get(), this, false);
}

float Link::GetLength() {
  EnsureCache();
  return m_Length;
}

void Link::EnsureCache() {
  if (m_HasCache)
    return;
  // Link_Bezier::ComputeCache calls GetPositionByTime, which comes back here; setting the flag
  // afterwards would recurse without end.
  m_HasCache = true;
  ComputeCache();
}

engine::Vector3 Link::FromPosition() const {
  return m_FromNode->transform()->position();
}

engine::Vector3 Link::ToPosition() const {
  return m_ToNode->transform()->position();
}

}  // namespace CustomPackages
