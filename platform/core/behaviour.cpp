/*
 * Combines the enabled flag with the object's active state, and hands coroutines to the scene's
 * routines with this behaviour as their owner, so starting or stopping one needs a behaviour whose
 * object is in a scene.
 */
#include "platform/core/behaviour.h"

#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace engine {

bool Behaviour::isActiveAndEnabled() const {
  return m_Enabled && gameObject()->activeInHierarchy();
}

void Behaviour::Visit(FieldVisitor& visitor) {
  Component::Visit(visitor);
  visitor.Field("enabled", m_Enabled);
}

int Behaviour::StartCoroutine(Routine routine) {
  return scene()->routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(int id) {
  scene()->routines().Stop(id);
}

void Behaviour::StopAllCoroutines() {
  scene()->routines().StopAll(*this);
}

}  // namespace engine
