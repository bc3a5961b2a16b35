/*
 * Provides small value types for 2D work: a float vector with geometry helpers and an integer one
 * with basic arithmetic. Length-based helpers rest on sqrMagnitude, and several compare squared
 * lengths first so that the square root is taken only when needed. Integer vectors turn into float
 * ones only by an explicit cast, and no conversion back is defined here, so a caller must choose
 * its own rounding.
 */
#pragma once

#include <cmath>

#include "platform/math/mathf.h"

namespace engine {

// 2D vector of 32-bit floats. == and != compare exactly.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector in the same direction; zero for vectors shorter than 1e-5.
  Vector2 normalized() const {
    float m = magnitude();
    // (3, 4) has length 5 and becomes (0.6, 0.8). Below the limit the result is exactly zero(), so
    // callers can test for it with ==.
    return m > 1e-5f ? Vector2(x / m, y / m) : zero();
  }
  void Normalize() { *this = normalized(); }

  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // s must not be zero: there is no check, and the components would become infinite or NaN.
  constexpr Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  // A t outside [0, 1] extrapolates along the line. At t = 1 rounding can leave the result
  // slightly off b.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 d(target.x - current.x, target.y - current.y);
    float sq = d.sqrMagnitude();
    // A negative step must be excluded before squaring, or a step of -5 would count as reaching a
    // target 3 away; it moves current away from the target instead. The sq == 0 test prevents 0 /
    // 0 below.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    float m = std::sqrt(sq);
    // From (0, 0) towards (3, 4) with a step of 2, the distance is 5 and the result is (1.2, 1.6).
    return {current.x + d.x / m * maxDistanceDelta, current.y + d.y / m * maxDistanceDelta};
  }
  // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
  static float Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) {
      return 0.0f;
    }
    // Rounding can put the cosine of parallel vectors just above 1, where acos returns NaN.
    float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
  }
  // Angle in degrees, positive when `to` is counter-clockwise from `from`.
  static float SignedAngle(Vector2 from, Vector2 to) {
    // The z part of the 3D cross product: from (1, 0) to (0, 1) it is 1, giving +90. It is 0 for
    // exactly opposite vectors, so their result depends on what Mathf::Sign returns for 0.
    float s = from.x * to.y - from.y * to.x;
    return Angle(from, to) * Mathf::Sign(s);
  }
  // Shortens v but does not lengthen it: (3, 4) limited to 2.5 becomes (1.5, 2). maxLength should
  // not be negative, since the test squares it and the scaling would then reverse v.
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) {
      float m = std::sqrt(sq);
      return {v.x / m * maxLength, v.y / m * maxLength};
    }
    return v;
  }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Rotated 90 degrees counter-clockwise: (-y, x).
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
  return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
  return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
  return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float s) {
  return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(float s, Vector2 a) {
  return {a.x * s, a.y * s};
}
constexpr Vector2 operator/(Vector2 a, float s) {
  return {a.x / s, a.y / s};
}
// Follows float rules: +0 equals -0, and a vector holding NaN is not equal even to itself.
constexpr bool operator==(Vector2 a, Vector2 b) {
  return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
  return !(a == b);
}

// Component-wise |a - b| <= eps (for tests and tolerant comparisons).
inline bool Approximately(Vector2 a, Vector2 b, float eps = 1e-5f) {
  // eps is absolute, not relative. Near 1000 neighbouring floats are about 6e-5 apart, so the
  // default accepts only equal values there.
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

// 2D integer vector (grid cells, pixel sizes).
struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  // Floats hold integers exactly up to 2^24; beyond that the cast may round, as 16777217 becomes
  // 16777216.
  explicit constexpr operator Vector2() const {
    return {static_cast<float>(x), static_cast<float>(y)};
  }
};

// The integer operators use plain int arithmetic, so results must fit in an int; signed overflow
// is undefined behaviour.
constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) {
  return {a.x + b.x, a.y + b.y};
}
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) {
  return {a.x - b.x, a.y - b.y};
}
constexpr Vector2Int operator*(Vector2Int a, int s) {
  return {a.x * s, a.y * s};
}
constexpr bool operator==(Vector2Int a, Vector2Int b) {
  return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vector2Int a, Vector2Int b) {
  return !(a == b);
}

}  // namespace engine
