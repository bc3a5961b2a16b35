#include "platform/physics/physics_world.h"

#include "platform/log/log.h"

namespace engine {

struct PhysicsWorld::Impl {};

PhysicsWorld::PhysicsWorld() : m_Impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(Scene&, float) {}
void PhysicsWorld::Add(Rigidbody&) {
  Log::Error("PhysicsWorld: bodies are not simulated yet");
}
void PhysicsWorld::Remove(Rigidbody&) {}
void PhysicsWorld::Add(Collider&) {
  Log::Error("PhysicsWorld: colliders are not simulated yet");
}
void PhysicsWorld::Remove(Collider&) {}
std::vector<Collider*> PhysicsWorld::TriggerContactsOf(const Collider&) const {
  return {};
}
int PhysicsWorld::bodyCount() const {
  return 0;
}

}  // namespace engine
