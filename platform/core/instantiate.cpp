#include "platform/core/instantiate.h"

#include <stdexcept>

#include "platform/assets/field_visitor.h"
#include "platform/core/scene_manager.h"

namespace engine {
namespace {

GameObject* CopyObjects(const GameObject& original, Scene& scene, Transform* parent,
                        CopyContext& copies) {
  GameObject* copy = scene.CreateGameObject(original.name(), parent);
  copy->SetActive(original.activeSelf());
  copy->SetLayer(original.layer());
  copies.copies[&original] = copy;
  const auto& components = original.components();
  for (size_t i = 0; i < components.size(); ++i) {
    const Component& component = *components[i];
    bool plainTransform = i == 0 && typeid(component) == typeid(Transform);
    Component* made = plainTransform
                          ? copy->transform()
                          : copy->Attach(TypeRegistry::Global().CreateComponentLike(component));
    copies.copies[&component] = made;
  }
  const Transform& transform = *original.transform();
  for (int i = 0; i < transform.childCount(); ++i)
    CopyObjects(*transform.GetChild(i)->gameObject(), scene, copy->transform(), copies);
  return copy;
}

Scene& RunningScene() {
  Scene* scene = SceneManager::GetActiveScene();
  if (!scene)
    throw std::logic_error("Instantiate needs a running scene");
  return *scene;
}

}  // namespace

GameObject* CopyHierarchy(const GameObject& original, Scene& scene, Transform* parent,
                          CopyContext& copies) {
  GameObject* copy = CopyObjects(original, scene, parent, copies);
  for (const auto& [from, to] : copies.copies) {
    auto* source = dynamic_cast<const Component*>(from);
    if (!source)
      continue;
    auto* target = static_cast<Component*>(to);
    CopyFields([&](FieldVisitor& v) { const_cast<Component*>(source)->Visit(v); },
               [&](FieldVisitor& v) { target->Visit(v); }, copies);
  }
  return copy;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  Scene& scene = RunningScene();
  scene.BeginBuild();
  CopyContext copies;
  GameObject* copy = CopyHierarchy(original, scene, parent, copies);
  scene.EndBuild();
  return copy;
}

GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
  Scene& scene = RunningScene();
  scene.BeginBuild();
  CopyContext copies;
  GameObject* copy = CopyHierarchy(original, scene, parent, copies);
  copy->transform()->SetPosition(position);
  copy->transform()->SetRotation(rotation);
  scene.EndBuild();
  return copy;
}

void Destroy(Object* target) {
  if (auto* object = dynamic_cast<GameObject*>(target)) {
    if (object->scene())
      object->scene()->Destroy(object);
  } else if (auto* component = dynamic_cast<Component*>(target)) {
    if (component->scene())
      component->scene()->Destroy(component);
  }
}

}  // namespace engine
