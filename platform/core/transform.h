#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

// Placement of a game object relative to its parent (or the world when it has none).
class Transform : public Component {
 public:
  Transform() : Component(Kind::Transform) {}
  Vector3 localPosition() const { return m_LocalPosition; }
  void SetLocalPosition(const Vector3& position) {
    m_LocalPosition = position;
    Moved();
  }
  Quaternion localRotation() const { return m_LocalRotation; }
  void SetLocalRotation(const Quaternion& rotation) { m_LocalRotation = rotation; }
  Vector3 localScale() const { return m_LocalScale; }
  void SetLocalScale(const Vector3& scale) {
    m_LocalScale = scale;
    WatchedChanged();
  }
  Vector3 localEulerAngles() const { return m_LocalRotation.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& angles) { m_LocalRotation = Quaternion::Euler(angles); }

  Vector3 position() const;
  void SetPosition(const Vector3& position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const;
  Vector3 TransformVector(const Vector3& local) const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

  void Translate(const Vector3& worldOffset) { SetPosition(position() + worldOffset); }
  void Rotate(const Vector3& eulerAngles) {
    m_LocalRotation = m_LocalRotation * Quaternion::Euler(eulerAngles);
  }
  void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3::up());

  Transform* parent() const { return m_Parent; }
  // Keeps the world placement unless told otherwise; nullptr moves it to the root.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(m_Children.size()); }
  // Room for `count` children in all, for a copy that knows how many it gets.
  void ReserveChildren(std::size_t count) { m_Children.reserve(count); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Finds a descendant by a slash-separated path of names ("Body/Head").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

  void Visit(FieldVisitor& visitor) override;

  // Whoever keeps copies of positions or sizes (a search grid) watches the transforms they
  // came from: every move, change of scale or change of parent of a watched transform raises
  // this count, so the copies are current while it stays the same.
  void Watch() { m_Watched = true; }
  static std::uint64_t watchedMoves() { return s_WatchedMoves; }

 protected:
  // Interface elements lay themselves out from their own fields, taking over moves made
  // through the transform; for them each such move also counts as a change of layout.
  void CountMovesAsLayoutChanges() { m_CountsLayout = true; }
  static void LayoutChanged() { ++s_LayoutChanges; }
  static std::uint64_t layoutChanges() { return s_LayoutChanges; }
  // The layout writing back its own result, which is no change of what it reads.
  void PlaceLocally(const Vector3& position) {
    m_LocalPosition = position;
    WatchedChanged();
  }

 private:
  friend class GameObject;
  friend class Scene;
  void Unlink();
  // Watchers copy positions and sizes; a layout reads positions and parents only.
  void WatchedChanged() {
    if (m_Watched)
      ++s_WatchedMoves;
  }
  void Moved() {
    WatchedChanged();
    if (m_CountsLayout)
      LayoutChanged();
  }

  Vector3 m_LocalPosition = Vector3::zero();
  Quaternion m_LocalRotation = Quaternion::identity();
  Vector3 m_LocalScale = Vector3::one();
  Transform* m_Parent = nullptr;
  std::vector<Transform*> m_Children;
  bool m_Watched = false;
  bool m_CountsLayout = false;
  inline static std::uint64_t s_WatchedMoves = 0;
  inline static std::uint64_t s_LayoutChanges = 1;
};

}  // namespace engine
