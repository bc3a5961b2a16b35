#pragma once

#include <array>

#include "platform/math/vector3.h"

namespace engine {

// One cubic Bézier segment p0 (start), p1, p2 (controls), p3 (end), evaluated at t in [0, 1].
struct CubicBezier {
  std::array<Vector3, 4> p;

  Vector3 Evaluate(float t) const {
    const float u = 1.0f - t;
    return p[0] * (u * u * u) + p[1] * (3.0f * u * u * t) + p[2] * (3.0f * u * t * t) +
           p[3] * (t * t * t);
  }
  Vector3 Derivative(float t) const {
    const float u = 1.0f - t;
    return (p[1] - p[0]) * (3.0f * u * u) + (p[2] - p[1]) * (6.0f * u * t) +
           (p[3] - p[2]) * (3.0f * t * t);
  }
  Vector3 SecondDerivative(float t) const {
    return (p[2] - p[1] * 2.0f + p[0]) * (6.0f * (1.0f - t)) +
           (p[3] - p[2] * 2.0f + p[1]) * (6.0f * t);
  }
  // The unit direction of travel at t. Where a control sits on its anchor the first derivative
  // vanishes there; the curve then leaves along the second derivative, or the chord.
  // Each fallback is worked out only when the one before vanishes.
  Vector3 Direction(float t) const {
    if (Vector3 direction = Derivative(t).normalized(); direction != Vector3::zero())
      return direction;
    const Vector3 bend = SecondDerivative(t) * (t < 0.5f ? 1.0f : -1.0f);
    if (Vector3 direction = bend.normalized(); direction != Vector3::zero())
      return direction;
    return (p[3] - p[0]).normalized();
  }
  // Length of the control polygon: never shorter than the curve.
  float HullLength() const {
    return Vector3::Distance(p[0], p[1]) + Vector3::Distance(p[1], p[2]) +
           Vector3::Distance(p[2], p[3]);
  }
};

}  // namespace engine
