/*
 * Turns a list of nodes into a chain of directed links and maps travelled distance onto it.
 * ComputeCache builds the chain once, through AppendLink; FindPlace then finds the chain entry and
 * the offset within it, and LocalPosition asks that link for the point. A route that cannot be
 * used leaves the chain empty and a reason in m_Problem, so the position methods test for an empty
 * chain before they look up a place.
 */
#include "packages/custom/node_path.h"

#include <algorithm>
#include <cmath>

#include "packages/custom/link.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"

namespace CustomPackages {
namespace {

std::string Entry(int index) {
  return "m_Path[" + std::to_string(index) + "]";
}

}  // namespace

void NodePath::Visit(engine::FieldVisitor& v) {
  v.Field("m_Path", m_Path);
  v.Field("m_MovingMode", m_MovingMode);
}

void NodePath::ComputeCache() {
  if (m_HasCache)
    return;
  // Set before the checks, so a failed build is kept as well and is not tried again.
  m_HasCache = true;
  m_NodeLinks.clear();
  m_Length = 0;
  const int count = static_cast<int>(m_Path.size());
  if (count < 2) {
    m_Problem = "m_Path needs at least 2 nodes and has " + std::to_string(count);
    return;
  }
  bool linked = true;
  for (int i = 0; linked && i + 1 < count; ++i)
    linked = AppendLink(i, i + 1);
  // For nodes A, B, C with links of 4 and 6, TELEPORT chains AB, BC for a length of 10. LOOP adds
  // CA, and PING_PONG adds CB, BA for a length of 20.
  if (linked && m_MovingMode == MovingMode::LOOP)
    linked = AppendLink(count - 1, 0);
  if (linked && m_MovingMode == MovingMode::PING_PONG) {
    for (int i = count - 1; linked && i >= 1; --i)
      linked = AppendLink(i, i - 1);
  }
  // FindPlace divides by the length, so zero must be refused; written this way, the test refuses
  // NaN too.
  if (linked && !(m_Length > 0))
    m_Problem = "the route has no length: its nodes all stand in one place";
  if (!m_Problem.empty()) {
    // Drops the entries added before the failure, so a partial chain is never travelled.
    m_NodeLinks.clear();
    m_Length = 0;
  }
}

bool NodePath::AppendLink(int fromIndex, int toIndex) {
  const Node* from = m_Path[fromIndex].get();
  const Node* to = m_Path[toIndex].get();
  if (!from || !to) {
    // When both nodes are missing, the first of the pair is named.
    m_Problem = Entry(from ? toIndex : fromIndex) + " names no node";
    return false;
  }
  std::optional<NodeLink> link = from->GetLink(to);
  if (!link || !link->m_Link) {
    m_Problem = Entry(fromIndex) + " \"" + from->gameObject()->name() + "\" has no link to " +
                Entry(toIndex) + " \"" + to->gameObject()->name() + "\"";
    return false;
  }
  m_NodeLinks.push_back(*link);
  m_Length += link->m_Link->GetLength();
  return true;
}

NodePath::Place NodePath::FindPlace(float travelled) const {
  // Needs a non-empty chain with a positive length. With links of 4 and 6, a distance of 17 wraps
  // to 7, which is 3 into the second entry.
  const float distance = std::fmod(travelled, m_Length);
  float before = 0;
  for (size_t i = 0; i < m_NodeLinks.size(); ++i) {
    // The comparison is strict, so a distance exactly on a node belongs to the entry that starts
    // there, and entries without length are passed over.
    const float end = before + m_NodeLinks[i].m_Link->GetLength();
    if (end > distance)
      return {static_cast<int>(i), distance - before};
    before = end;
  }
  // Rounding may leave a distance just short of the summed length past every entry's
  // end: it belongs to the end of the last one.
  const int last = static_cast<int>(m_NodeLinks.size()) - 1;
  return {last, distance - (before - m_NodeLinks[last].m_Link->GetLength())};
}

engine::Vector3 NodePath::LocalPosition(const Place& place) const {
  const NodeLink& entry = m_NodeLinks[place.entry];
  Link& link = *entry.m_Link;
  // Links measure from their own m_FromNode, so a backward entry counts from the other end: 1 into
  // a link of 6 asks for 5.
  return link.GetPositionByDistance(entry.m_Forward ? place.local : link.GetLength() - place.local);
}

Node* NodePath::StartNode(const NodeLink& entry) const {
  return entry.m_Forward ? entry.m_Link->m_FromNode.get() : entry.m_Link->m_ToNode.get();
}

Node* NodePath::EndNode(const NodeLink& entry) const {
  return entry.m_Forward ? entry.m_Link->m_ToNode.get() : entry.m_Link->m_FromNode.get();
}

engine::Vector3 NodePath::FirstNodePosition() const {
  if (m_Path.empty() || !m_Path.front())
    return engine::Vector3::zero();
  return m_Path.front()->transform()->position();
}

float NodePath::GetLength() {
  ComputeCache();
  return m_Length;
}

engine::Vector3 NodePath::GetPosByDistance(float distance) {
  ComputeCache();
  if (m_NodeLinks.empty())
    return FirstNodePosition();
  return LocalPosition(FindPlace(distance));
}

float NodePath::GetNodeDistance(const Node* node) {
  ComputeCache();
  float distance = 0;
  for (const NodeLink& entry : m_NodeLinks) {
    // Testing the start before adding the length gives the route's first node 0; the end is tested
    // after adding. With links of 4 and 6, the middle node gives 4 and the last 10.
    if (StartNode(entry) == node)
      return distance;
    distance += entry.m_Link->GetLength();
    if (EndNode(entry) == node)
      return distance;
  }
  return m_Length;
}

engine::Vector3 NodePath::MoveByDistance(float fromDistance, float toDistance,
                                         engine::Quaternion& rotation) {
  ComputeCache();
  // An unusable route leaves the caller's rotation untouched.
  if (m_NodeLinks.empty())
    return FirstNodePosition();
  // Both places are worked out before any listener runs, and the returned point comes from them.
  const Place from = FindPlace(fromDistance);
  const Place to = FindPlace(toDistance);
  if (onNodeReached.Count() > 0) {
    // The distance reported here is no longer below Epsilon, so a move starting from it would not
    // raise the start again.
    if (fromDistance < engine::Mathf::Epsilon)
      onNodeReached.Raise(0, m_Path.front().get(), 2 * engine::Mathf::Epsilon);
    if (from.entry != to.entry) {
      Node* reached = EndNode(m_NodeLinks[from.entry]);
      // A node listed more than once in m_Path is reported with its first index.
      const auto index = std::find(m_Path.begin(), m_Path.end(), reached) - m_Path.begin();
      onNodeReached.Raise(static_cast<int>(index), reached,
                          GetNodeDistance(reached) + engine::Mathf::Epsilon);
    }
  }
  const engine::Vector3 fromPoint = LocalPosition(from);
  const engine::Vector3 toPoint = LocalPosition(to);
  rotation = engine::Quaternion::LookRotation(toPoint - fromPoint, engine::Vector3::up());
  return toPoint;
}

std::string NodePath::Problem() {
  // Builds the route if needed, so the answer is valid even as the first call made on the path.
  ComputeCache();
  return m_Problem;
}

}  // namespace CustomPackages
