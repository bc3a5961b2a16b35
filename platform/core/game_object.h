#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/new_component.h"
#include "platform/core/object_cast.h"
#include "platform/core/transform.h"

namespace engine {

// A node of a scene: a name, a layer, an active flag, a transform and components.
// Its scene owns it; it owns its components.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  Transform* transform() const { return m_Transform; }
  Scene* scene() const { return m_Scene; }

  bool activeSelf() const { return m_Active; }
  bool activeInHierarchy() const {
    return m_ActiveVersion == s_HierarchyVersion ? m_ActiveInHierarchy : RefreshActiveInHierarchy();
  }
  void SetActive(bool active);
  int layer() const { return m_Layer; }
  void SetLayer(int layer) { m_Layer = layer; }
  bool IsBeingDestroyed() const { return m_Destroying; }

  // Adds a component; it is created (Awake) at once when the object is active in a
  // running scene. A Transform-derived type replaces the transform.
  template <class T>
  T* AddComponent() {
    auto component = NewComponent<T>();
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Adds a component made elsewhere (by the type registry); same rules as AddComponent.
  Component* Attach(std::unique_ptr<Component> component);
  // Room for `count` components in all, for a copy that knows how many it gets.
  void ReserveComponents(std::size_t count) { m_Components.reserve(count); }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : m_Components) {
      if (auto* typed = ObjectCast<T>(component.get()); typed && !component->IsBeingDestroyed())
        return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    ForEachComponent<T>([&found](T* typed) { found.push_back(typed); });
    return found;
  }
  // The components GetComponents would list, in its order, without making the list; the
  // visit must not add or remove components.
  template <class T, class Visit>
  void ForEachComponent(Visit&& visit) const {
    for (const auto& component : m_Components) {
      if (auto* typed = ObjectCast<T>(component.get()); typed && !component->IsBeingDestroyed())
        visit(typed);
    }
  }
  // Depth first, this object included; inactive descendants only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy())
      return nullptr;
    if (T* own = GetComponent<T>())
      return own;
    for (int i = 0; i < m_Transform->childCount(); ++i) {
      if (T* found =
              m_Transform->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive))
        return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    ForEachComponentInChildren<T>([&found](T* typed) { found.push_back(typed); }, includeInactive);
    return found;
  }
  // The components GetComponentsInChildren would list, in its order, without making the
  // list; the visit must not change the hierarchy or add or remove components.
  template <class T, class Visit>
  void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy())
      return;
    ForEachComponent<T>(visit);
    for (int i = 0; i < m_Transform->childCount(); ++i)
      m_Transform->GetChild(i)->gameObject()->ForEachComponentInChildren<T>(visit, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = m_Transform; t; t = t->parent()) {
      if (T* found = t->gameObject()->GetComponent<T>())
        return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

  // The moment of the last change of what a walk over this object's branch finds, apart from
  // whether the object itself is active in its parents: components added or marked for
  // removal, active flags, children and their order, anywhere in the branch.
  std::uint64_t branchChangedAt() const { return m_BranchChangedAt; }

 private:
  friend class Scene;
  friend class Transform;
  // Any change of an active flag or of a parent link: every remembered activeInHierarchy
  // is stale from then on.
  static void HierarchyChanged() { ++s_HierarchyVersion; }
  bool RefreshActiveInHierarchy() const;
  void ReplaceTransform(std::unique_ptr<Component> transform);
  // This object's branch and every branch above it changed.
  void BranchChanged();

  std::vector<std::unique_ptr<Component>> m_Components;  // the transform is the first
  Transform* m_Transform = nullptr;
  Scene* m_Scene = nullptr;
  bool m_Active = true;
  bool m_Destroying = false;
  int m_Layer = 0;
  // The scene asks every behaviour's object several times a frame, and hierarchies rarely
  // change between the asks.
  inline static std::uint64_t s_HierarchyVersion = 1;
  std::uint64_t m_BranchChangedAt = 0;
  inline static std::uint64_t s_BranchChanges = 0;
  mutable std::uint64_t m_ActiveVersion = 0;
  mutable bool m_ActiveInHierarchy = false;
};

template <class T>
T* Component::GetComponent() const {
  return m_GameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren() const {
  return m_GameObject->GetComponentInChildren<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren() const {
  return m_GameObject->GetComponentsInChildren<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return m_GameObject->GetComponentInParent<T>();
}

}  // namespace engine
