/*
 * Builds a game object around its transform, attaches components, and keeps remembered results
 * from going stale. One global version outdates every remembered activeInHierarchy at once, while
 * a branch stamp is written from the changed object up to its root. The transform stays first in
 * the component list, which replacement and destruction both rely on.
 */
#include "platform/core/game_object.h"

#include "platform/core/scene.h"

namespace engine {

GameObject::GameObject(std::string name) {
  SetName(std::move(name));
  auto transform = std::make_unique<Transform>();
  transform->m_GameObject = this;
  m_Transform = transform.get();
  m_Components.push_back(std::move(transform));
}

// Components are destroyed from the last to the second; the transform goes afterwards with the
// list itself, so the others can still reach it.
GameObject::~GameObject() {
  // Components go first, while their object still exists for them.
  while (m_Components.size() > 1)
    m_Components.pop_back();
}

// The parent answers from its own remembered value when that is current, so the climb stops at the
// first up-to-date or inactive ancestor.
bool GameObject::RefreshActiveInHierarchy() const {
  const Transform* parent = m_Transform->parent();
  m_ActiveInHierarchy = m_Active && (!parent || parent->gameObject()->activeInHierarchy());
  m_ActiveVersion = s_HierarchyVersion;
  return m_ActiveInHierarchy;
}

void GameObject::SetActive(bool active) {
  if (m_Active == active)
    return;
  m_Active = active;
  HierarchyChanged();
  BranchChanged();
  // The version is raised before this call, so the scene sees the new active state and not a
  // remembered one.
  if (active && m_Scene)
    m_Scene->OnActivated(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->m_GameObject = this;
  BranchChanged();
  if (raw->IsTransform()) {
    ReplaceTransform(std::move(component));
  } else {
    m_Components.push_back(std::move(component));
  }
  if (m_Scene)
    m_Scene->OnComponentAttached(*raw);
  return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Component> component) {
  auto* replacement = static_cast<Transform*>(component.get());
  Transform* old = m_Transform;
  replacement->m_LocalPosition = old->m_LocalPosition;
  replacement->m_LocalRotation = old->m_LocalRotation;
  replacement->m_LocalScale = old->m_LocalScale;
  replacement->m_Watched = old->m_Watched;
  replacement->Moved();
  replacement->m_Children = std::move(old->m_Children);
  for (Transform* child : replacement->m_Children)
    child->m_Parent = replacement;
  if (Transform* parent = old->m_Parent) {
    // The index is read before unlinking, so that among siblings A, B, C a replaced B returns at
    // 1, between A and C.
    int index = old->GetSiblingIndex();
    old->Unlink();
    replacement->m_Parent = parent;
    parent->m_Children.insert(parent->m_Children.begin() + index, replacement);
  }
  m_Transform = replacement;
  // This destroys the old transform, so everything needed from it must have been taken over by
  // now.
  m_Components.front() = std::move(component);
  HierarchyChanged();
  BranchChanged();
}

void GameObject::BranchChanged() {
  // The counter only grows and is shared by all objects, so each change gets a stamp of its own.
  const std::uint64_t moment = ++s_BranchChanges;
  for (Transform* at = m_Transform; at; at = at->parent())
    at->gameObject()->m_BranchChangedAt = moment;
}

}  // namespace engine
