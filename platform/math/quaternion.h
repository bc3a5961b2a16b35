#pragma once

#include <cmath>

#include "platform/math/vector3.h"

namespace engine {

// Rotation as a unit quaternion (x, y, z, w) in the game's left-handed axes
// (x right, y up, z forward), angles in degrees. A positive angle about an axis turns
// clockwise when looking along the axis: AngleAxis(90, up) * forward == right,
// AngleAxis(90, right) * up == forward, AngleAxis(90, forward) * right == up.
// == compares the four components exactly (q and -q are the same rotation but differ);
// use Angle(a, b) or Approximately(a, b) for "same rotation".
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Rotation by z degrees about forward, then x about right, then y about up (all world axes):
  // Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  // The (x, y, z) angles with Euler(eulerAngles()) == *this, each in [0, 360).
  // x is kept within [0, 90] or [270, 360); at gimbal lock (x = +-90) z is 0.
  Vector3 eulerAngles() const;

  // Rotation by angle degrees about axis (normalised here; identity for a zero axis).
  static Quaternion AngleAxis(float angle, Vector3 axis);
  // Rotation whose forward is `forward` and whose up is as close to `upwards` as possible.
  // Identity for a zero forward; when forward is parallel to upwards, the shortest rotation
  // from world forward to `forward`.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
  // Shortest rotation turning direction `from` into direction `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  static Quaternion Inverse(Quaternion q);
  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees, [0, 180], between two rotations.
  static float Angle(Quaternion a, Quaternion b);

  // Normalised linear interpolation along the shortest path, t clamped to [0, 1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Spherical interpolation (constant angular speed) along the shortest path, t clamped.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Turns from towards to by at most maxDegreesDelta degrees (never past to).
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

  // Unit length; identity for a (nearly) zero quaternion.
  static Quaternion Normalize(Quaternion q);
  void Normalize() { *this = Normalize(*this); }
  Quaternion normalized() const { return Normalize(*this); }
};

// a * b rotates by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// v rotated by q.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
  // t = 2 * cross(q.xyz, v); v' = v + w * t + cross(q.xyz, t)
  float tx = 2.0f * (q.y * v.z - q.z * v.y);
  float ty = 2.0f * (q.z * v.x - q.x * v.z);
  float tz = 2.0f * (q.x * v.y - q.y * v.x);
  return {v.x + q.w * tx + (q.y * tz - q.z * ty), v.y + q.w * ty + (q.z * tx - q.x * tz),
          v.z + q.w * tz + (q.x * ty - q.y * tx)};
}

constexpr bool operator==(Quaternion a, Quaternion b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(Quaternion a, Quaternion b) {
  return !(a == b);
}

// Same rotation within eps per component (q and -q count as equal).
inline bool Approximately(Quaternion a, Quaternion b, float eps = 1e-5f) {
  float s = Quaternion::Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  return std::fabs(a.x - s * b.x) <= eps && std::fabs(a.y - s * b.y) <= eps &&
         std::fabs(a.z - s * b.z) <= eps && std::fabs(a.w - s * b.w) <= eps;
}

}  // namespace engine
