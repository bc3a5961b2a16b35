#pragma once

#include <type_traits>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

class CopyContext;

// Deep copies of a hierarchy into the running scene. References that point inside the
// copied hierarchy are remapped to the copy; the copy's components are created (Awake)
// before the call returns, unless a scene build is open.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
// Copies into `scene` with a build open; `copies` maps every original object to its copy.
GameObject* CopyHierarchy(const GameObject& original, Scene& scene, Transform* parent,
                          CopyContext& copies);

// The copy's component that stands where `original` stands on the original object.
template <class T>
T* CounterpartIn(const T& original, const GameObject& copy) {
  const auto& from = original.gameObject()->components();
  const auto& to = copy.components();
  for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
    if (from[i].get() == &original)
      return dynamic_cast<T*>(to[i].get());
  }
  return nullptr;
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original,
                                                        Transform* parent = nullptr) {
  GameObject* copy = Instantiate(*original.gameObject(), parent);
  return CounterpartIn<T>(original, *copy);
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, const Vector3& position,
                                                        const Quaternion& rotation,
                                                        Transform* parent = nullptr) {
  GameObject* copy = Instantiate(*original.gameObject(), position, rotation, parent);
  return CounterpartIn<T>(original, *copy);
}

// Marks an object or component for removal at the end of the frame.
void Destroy(Object* target);
inline void Destroy(const Ref<GameObject>& target) {
  Destroy(target.get());
}

}  // namespace engine
