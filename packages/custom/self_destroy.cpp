/*
 * Notes the game time in Awake and destroys the owning game object from Update once the delay has
 * passed.
 */
#include "packages/custom/self_destroy.h"

#include "platform/assets/field_visitor.h"
#include "platform/core/instantiate.h"
#include "platform/loop/time.h"

namespace CustomPackages {

void SelfDestroy::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Delay", m_Delay);
}

void SelfDestroy::Awake() {
  m_Time = engine::Time::time;
}

void SelfDestroy::Update() {
  // Strictly greater, so with a delay of 0 the object stays until game time moves on.
  if (engine::Time::time - m_Time > m_Delay)
    engine::Destroy(gameObject());
}

}  // namespace CustomPackages
