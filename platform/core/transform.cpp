/*
 * Keeps position, rotation and scale relative to a parent and computes world values on each call
 * by walking up the parent chain. A change to a parent therefore shows in its descendants at the
 * next read, and a read costs one step per level. SetParent and Unlink keep m_Parent and the
 * parent's m_Children in agreement and report each change to the game objects.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"

namespace engine {

Vector3 Transform::position() const {
  return m_Parent ? m_Parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(const Vector3& position) {
  m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(position) : position;
  Moved();
}

Quaternion Transform::rotation() const {
  return m_Parent ? m_Parent->rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
  // Solves parent * local = world for the local rotation, so rotation() then returns the given
  // value.
  m_LocalRotation = m_Parent ? Quaternion::Inverse(m_Parent->rotation()) * rotation : rotation;
}

// Multiplies scales axis by axis and ignores rotations, so it is only approximate when a rotated
// child sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  return m_Parent ? Vector3::Scale(m_Parent->lossyScale(), m_LocalScale) : m_LocalScale;
}

// Scales, rotates, then moves, level by level. With scale 2, no rotation and position x = 5, local
// x = 1 becomes 1 * 2 + 5 = 7.
Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 inParent = m_LocalRotation * Vector3::Scale(local, m_LocalScale) + m_LocalPosition;
  return m_Parent ? m_Parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost parent first: x = 7 gives (7 - 5) / 2 = 1. An axis
// with zero scale cannot be undone and yields 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 inParent = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
  Vector3 unrotated = Quaternion::Inverse(m_LocalRotation) * (inParent - m_LocalPosition);
  auto divide = [](float value, float scale) { return scale == 0 ? 0 : value / scale; };
  return {divide(unrotated.x, m_LocalScale.x), divide(unrotated.y, m_LocalScale.y),
          divide(unrotated.z, m_LocalScale.z)};
}

// Applies rotation only, so scale does not change the vector's length.
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return Quaternion::Inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  Vector3 inParent = m_LocalRotation * Vector3::Scale(local, m_LocalScale);
  return m_Parent ? m_Parent->TransformVector(inParent) : inParent;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
  return m_Parent ? m_Parent->localToWorldMatrix() * local : local;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
  Vector3 direction = worldTarget - position();
  // A target at this very position gives no direction, and the rotation is left as it was.
  if (direction.sqrMagnitude() > 0)
    SetRotation(Quaternion::LookRotation(direction, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Moving under itself or a descendant would close a loop, and the walks up the chain would never
  // end.
  if (parent == m_Parent || parent == this || (parent && parent->IsChildOf(this)))
    return;
  // Read before Unlink, because these values depend on the old parent.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  Unlink();
  m_Parent = parent;
  Moved();
  if (parent)
    parent->m_Children.push_back(this);
  GameObject::HierarchyChanged();
  gameObject()->BranchChanged();
  if (!worldPositionStays)
    return;
  SetPosition(worldPosition);
  SetRotation(worldRotation);
  Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
  // World scale 6 under a parent scale of 2 gives local scale 3; a parent scale of zero leaves the
  // world value undivided.
  auto divide = [](float value, float scale) { return scale == 0 ? value : value / scale; };
  m_LocalScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                  divide(worldScale.z, parentScale.z)};
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    return nullptr;
  return m_Children[index];
}

int Transform::GetSiblingIndex() const {
  if (!m_Parent)
    return 0;
  auto& siblings = m_Parent->m_Children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!m_Parent)
    return;
  auto& siblings = m_Parent->m_Children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Counted after the removal, so the index is the final place: in A, B, C, moving A to 2 gives B,
  // C, A. A negative or too large index means last.
  int last = static_cast<int>(siblings.size());
  int place = index < 0 || index > last ? last : index;
  siblings.insert(siblings.begin() + place, this);
  m_Parent->gameObject()->BranchChanged();
}

// Follows names separated by slashes through direct children, taking the first match at each level
// without going back to try a namesake. An empty path returns this transform, and a name not found
// returns null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : current->m_Children) {
      if (child->gameObject()->name() == name) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->m_Parent) {
    if (t == ancestor)
      return true;
  }
  return false;
}

void Transform::Visit(FieldVisitor& visitor) {
  Component::Visit(visitor);
  visitor.Field("m_LocalPosition", m_LocalPosition);
  Moved();
  visitor.Field("m_LocalRotation", m_LocalRotation);
  visitor.Field("m_LocalScale", m_LocalScale);
}

void Transform::Unlink() {
  if (!m_Parent)
    return;
  auto& siblings = m_Parent->m_Children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Called while m_Parent still names the old parent, whose branch has just lost this child.
  m_Parent->gameObject()->BranchChanged();
  m_Parent = nullptr;
  Moved();
  GameObject::HierarchyChanged();
}

}  // namespace engine
