#pragma once

class b2World;

namespace engine {

// How the physics world steps its Box2D world; shared with benchmarks that measure a bare
// world against the game's.
struct PhysicsSettings {
  static constexpr int velocityIterations = 8;
  static constexpr int positionIterations = 3;
  // Zero gravity (the ground plane is x–z) and no sleeping: shapes moved by their transform
  // must keep meeting bodies that stand still.
  static void Configure(b2World& world);
  // Box2D's continuous collision only ever stops a body between a dynamic body and a solid
  // shape that is still, kinematic or a bullet's; without one it walks every contact of
  // every step for nothing. Called before each step.
  static void ChooseContinuousCollision(b2World& world);
};

}  // namespace engine
