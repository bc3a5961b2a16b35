#include "platform/physics/physics_settings.h"

#include <box2d/box2d.h>

namespace engine {

void PhysicsSettings::Configure(b2World& world) {
  world.SetGravity(b2Vec2(0.0f, 0.0f));
  world.SetAllowSleeping(false);
}

}  // namespace engine
