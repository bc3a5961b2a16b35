/*
 * Reaches the transform and scene through the owning game object, so both need an attached
 * component, and looks up type names by the component's exact class.
 */
#include "platform/core/component.h"

#include "platform/assets/type_registry.h"
#include "platform/core/game_object.h"

namespace engine {

Transform* Component::transform() const {
  return m_GameObject->transform();
}

Scene* Component::scene() const {
  return m_GameObject->scene();
}

void Component::Visit(FieldVisitor&) {}

std::string Component::TypeName() const {
  return TypeRegistry::Global().NameOf(typeid(*this));
}

}  // namespace engine
