/*
 * Builds, combines and takes apart rotations held as x, y, z, w quaternions. The constructors from
 * angles, axes and directions feed one another: Euler multiplies three AngleAxis results, and
 * LookRotation goes through a basis matrix or falls back to FromToRotation. Interpolation funnels
 * into LerpUnclamped or SlerpUnclamped, which flip one input when needed to take the shorter way
 * round. Nothing is shared between calls, and degenerate input such as a zero axis or direction
 * yields identity.
 */
#include "platform/math/quaternion.h"

#include <algorithm>

namespace engine {

namespace {

// Maps an angle into [0, 360): -90 becomes 270. A tiny negative such as -1e-12 is just under 360
// as a double but rounds to 360 as a float, so the range is checked again after the cast.
float WrapDegrees(double a) {
  double r = std::fmod(a, 360.0);
  if (r < 0.0) {
    r += 360.0;
  }
  float f = static_cast<float>(r);
  if (f >= 360.0f || f == 0.0f) {
    f = 0.0f;  // rounding up to 360, and -0
  }
  return f;
}

Quaternion Negated(Quaternion q) {
  return {-q.x, -q.y, -q.z, -q.w};
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  float m = axis.magnitude();
  if (m < 1e-12f) {
    return identity();
  }
  float half = angle * Mathf::Deg2Rad * 0.5f;
  // Dividing by the axis length here normalises the axis, so callers may pass one of another
  // length.
  float s = std::sin(half) / m;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
         AngleAxis(z, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
  // For R = Ry * Rx * Rz: m12 = -sin(x), m02 / m22 = tan(y), m10 / m11 = tan(z).
  double qx = x, qy = y, qz = z, qw = w;
  double n = qx * qx + qy * qy + qz * qz + qw * qw;
  // Scaling by 2 / n gives a proper rotation matrix even when the quaternion is not unit length;
  // for an all-zero one s is 0, the matrix is identity and the angles are 0.
  double s = n > 0.0 ? 2.0 / n : 0.0;
  double m00 = 1.0 - s * (qy * qy + qz * qz);
  double m02 = s * (qx * qz + qw * qy);
  double m10 = s * (qx * qy + qw * qz);
  double m11 = 1.0 - s * (qx * qx + qz * qz);
  double m12 = s * (qy * qz - qw * qx);
  double m20 = s * (qx * qz - qw * qy);
  double m22 = 1.0 - s * (qx * qx + qy * qy);
  constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  double sx = std::clamp(-m12, -1.0, 1.0);
  double ex, ey, ez;
  // The limit is reached about 0.06 degrees from straight up or down, where m02, m22, m10 and m11
  // are all close to zero and their atan2 results become unreliable.
  if (std::fabs(sx) < 0.9999995) {
    ex = std::asin(sx);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: only y - z (or y + z) is defined; put it all in y.
    ex = sx > 0.0 ? 3.14159265358979323846 / 2 : -3.14159265358979323846 / 2;
    // With z taken as 0 the first column is (cos y, 0, -sin y). Euler(90, 30, 10) therefore reads
    // back as (90, 20, 0), the same rotation.
    ey = std::atan2(-m20, m00);
    ez = 0.0;
  }
  return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

namespace {

// Quaternion of the rotation matrix with columns r, u, f (orthonormal, det +1).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  float m00 = r.x, m10 = r.y, m20 = r.z;
  float m01 = u.x, m11 = u.y, m21 = u.z;
  float m02 = f.x, m12 = f.y, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes the root for a component that is well away from zero; s is four times that
  // component and divides the others. A half turn about up has trace -1 and w = 0, so it must
  // avoid this branch: m11 is largest, s is 4 and the result is (0, 1, 0, 0).
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) {
    return identity();
  }
  Vector3 r = Vector3::Cross(upwards, f);
  // f has unit length, so r is this short when upwards is nearly parallel to f or is itself nearly
  // zero; no right axis can be taken from it.
  if (r.sqrMagnitude() < 1e-12f) {
    return FromToRotation(Vector3::forward(), f);
  }
  r.Normalize();
  // f and r are perpendicular unit vectors, so u needs no normalising.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized();
  Vector3 b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) {
    return identity();
  }
  float d = Vector3::Dot(a, b);
  // Turns below about 0.08 degrees come out as identity.
  if (d >= 1.0f - 1e-6f) {
    return identity();
  }
  if (d <= -1.0f + 1e-6f) {
    // Opposite: half a turn about any axis perpendicular to a.
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    // The first cross product vanishes when a lies along the x axis; up is then perpendicular to a
    // and works instead.
    if (axis.sqrMagnitude() < 1e-6f) {
      axis = Vector3::Cross(Vector3::up(), a);
    }
    axis.Normalize();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(angle) and 1 + d is 1 + cos(angle), which stand in the ratio
  // of the half-angle sine and cosine. Forward to right gives (0, 1, 0, 1), normalised to 90
  // degrees about up. Opposite directions would make all four parts zero, hence the branch above.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

// Dividing the conjugate by the squared length gives the true inverse for non-unit input too.
Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n <= 0.0f) {
    return identity();
  }
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

// Expects unit quaternions. The absolute value makes q and -q count as the same rotation, and
// results below about 0.16 degrees are returned as exactly 0, which RotateTowards tests for.
float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(Dot(a, b));
  if (d > 0.999999f) {
    return 0.0f;
  }
  return std::acos(std::min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  // Without the flip, blending q with -q at t = 0.5 would sum to zero although both are the same
  // rotation.
  if (Dot(a, b) < 0.0f) {
    b = Negated(b);
  }
  float u = 1.0f - t;
  return Normalize({a.x * u + b.x * t, a.y * u + b.y * t, a.z * u + b.z * t, a.w * u + b.w * t});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  a = Normalize(a);
  b = Normalize(b);
  float c = Dot(a, b);
  if (c < 0.0f) {
    b = Negated(b);
    c = -c;
  }
  // This also catches a dot product rounded above 1, which acos could not take, and keeps
  // sin(theta) below from being near zero.
  if (c > 0.9995f) {
    return LerpUnclamped(a, b, t);  // nearly equal: nlerp is exact enough and stable
  }
  float theta = std::acos(c);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Normalize(
      {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

// With 90 degrees to go and a step of 30, t is 1/3. The zero test also prevents a division by
// zero, and a negative step gives a negative t, which turns away from the target.
Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f || maxDegreesDelta >= angle) {
    return to;
  }
  return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float m = std::sqrt(Dot(q, q));
  if (m < 1e-12f) {
    return identity();
  }
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

}  // namespace engine
