#pragma once

#include "platform/math/vector3.h"

namespace engine {

// A half-line: origin plus a unit direction.
struct Ray {
  Vector3 origin = Vector3::zero();
  Vector3 direction = Vector3::forward();

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
