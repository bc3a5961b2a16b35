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
};

}  // namespace engine
