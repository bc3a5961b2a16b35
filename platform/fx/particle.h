#pragma once

#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace engine {

// One live particle, in world space.
struct Particle {
  Vector3 position = Vector3::zero();
  Vector3 velocity = Vector3::zero();
  // Euler angles in degrees; a flat rotation (EmitParams::rotation) is about z, the axis the
  // particle faces along.
  Vector3 rotation3D = Vector3::zero();
  float size = 1.0f;
  Color color = Color::white();
  float age = 0.0f;       // seconds lived
  float lifetime = 1.0f;  // seconds it lives in all

  float remainingLifetime() const { return lifetime - age; }
};

}  // namespace engine
