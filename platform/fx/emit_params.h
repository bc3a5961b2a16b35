#pragma once

#include <optional>

#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

// Per-emission overrides; whatever is unset comes from the system's own settings.
struct EmitParams {
  std::optional<Vector3> position;  // world space
  std::optional<Vector3> velocity;
  std::optional<float> rotation;      // degrees about the facing axis (z)
  std::optional<Vector3> rotation3D;  // Euler degrees; wins over `rotation`
  std::optional<Color> startColor;
  std::optional<float> startSize;
  std::optional<float> startLifetime;

  void SetRotation3D(const Quaternion& rotation) { rotation3D = rotation.eulerAngles(); }
};

}  // namespace engine
