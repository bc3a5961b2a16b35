/*
 * Copies a hierarchy of game objects into a scene, and passes requests to destroy something on to
 * the scene that holds it. Copying takes two passes: the first makes all objects and components
 * and records each original with its copy, the second copies the fields with those pairs at hand.
 * Instantiate wraps both passes, and any placement, between BeginBuild and EndBuild of the active
 * scene.
 */
#include "platform/core/instantiate.h"

#include <stdexcept>
#include <vector>

#include "platform/assets/field_visitor.h"
#include "platform/core/scene_manager.h"

namespace engine {
namespace {

// A component of the copied hierarchy and its copy.
struct ComponentCopy {
  const Component* original;
  Component* copy;
};
// In the order they were made.
using ComponentCopies = std::vector<ComponentCopy>;

GameObject* CopyObjects(const GameObject& original, Scene& scene, Transform* parent,
                        CopyContext& copies, ComponentCopies& components) {
  GameObject* copy = scene.CreateGameObject(original.name(), parent);
  copy->SetActive(original.activeSelf());
  copy->SetLayer(original.layer());
  copies.Add(&original, copy);
  const auto& originals = original.components();
  copy->ReserveComponents(originals.size());
  copy->transform()->ReserveChildren(original.transform()->childCount());
  for (size_t i = 0; i < originals.size(); ++i) {
    const Component& component = *originals[i];
    // A new game object already has a plain Transform, so that one is reused. A Transform-derived
    // original is created through the registry instead, and Attach puts it in the place of the
    // plain one.
    bool plainTransform = i == 0 && typeid(component) == typeid(Transform);
    Component* made = plainTransform
                          ? copy->transform()
                          : copy->Attach(TypeRegistry::Global().CreateComponentLike(component));
    copies.Add(&component, made);
    components.push_back({&component, made});
  }
  // The children come after the components, because attaching a Transform-derived component
  // changes which transform the copy has, and they must be created under the one that stays.
  const Transform& transform = *original.transform();
  for (int i = 0; i < transform.childCount(); ++i)
    CopyObjects(*transform.GetChild(i)->gameObject(), scene, copy->transform(), copies, components);
  return copy;
}

// Objects and components, so that the lists of copies are sized once.
size_t CountCopies(const GameObject& original) {
  // The transform is among the components, so an object with two more counts 1 + 3 = 4, and a bare
  // child adds 2 for a total of 6.
  size_t count = 1 + original.components().size();
  const Transform& transform = *original.transform();
  for (int i = 0; i < transform.childCount(); ++i)
    count += CountCopies(*transform.GetChild(i)->gameObject());
  return count;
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
  // Exact for the recorded pairs, which include the objects, and more than enough for the list of
  // components.
  const size_t count = CountCopies(original);
  copies.Reserve(count);
  ComponentCopies components;
  components.reserve(count);
  GameObject* copy = CopyObjects(original, scene, parent, copies, components);
  // Fields last, once every reference inside the hierarchy has its copy to point to.
  for (const ComponentCopy& made : components) {
    // Visit is not const, since the same declaration also serves to write fields; the cast lets
    // the const original be visited as the source.
    CopyFields([&made](FieldVisitor& v) { const_cast<Component*>(made.original)->Visit(v); },
               [&made](FieldVisitor& v) { made.copy->Visit(v); }, copies);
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
  // Placement follows the copying of fields, so values copied from the original's transform cannot
  // overwrite it, and it comes before EndBuild, while the build is still open.
  copy->transform()->SetPosition(position);
  copy->transform()->SetRotation(rotation);
  scene.EndBuild();
  return copy;
}

// A null target fails both casts and nothing happens, and an object that belongs to no scene is
// left as it is.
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
