/*
 * Sets up a Box2D world and switches its continuous collision on or off according to the bodies it
 * holds at the time of the call.
 */
#include "platform/physics/physics_settings.h"

#include <box2d/box2d.h>

namespace engine {
namespace {

bool HasSolidShape(const b2Body& body) {
  for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    if (!fixture->IsSensor())
      return true;
  }
  return false;
}

}  // namespace

void PhysicsSettings::Configure(b2World& world) {
  world.SetGravity(b2Vec2(0.0f, 0.0f));
  world.SetAllowSleeping(false);
}

void PhysicsSettings::ChooseContinuousCollision(b2World& world) {
  bool needed = false;
  for (const b2Body* body = world.GetBodyList(); body && !needed; body = body->GetNext()) {
    // An ordinary dynamic body doesn't count; the walk ends at the first enabled static, kinematic
    // or bullet body with a solid shape.
    const bool stopsOthers = body->GetType() != b2_dynamicBody || body->IsBullet();
    needed = stopsOthers && body->IsEnabled() && HasSolidShape(*body);
  }
  world.SetContinuousPhysics(needed);
}

}  // namespace engine
