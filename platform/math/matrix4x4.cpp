/*
 * Builds, combines, inverts and applies 4x4 matrices that act on column vectors. Storage runs
 * column by column, so column i starts at m[i * 4] and the translation sits in m[12] to m[14]. In
 * a product a * b, b acts on the vector first. The translate, rotate and scale builders all reduce
 * to TRS, while the projections keep +z as the viewing direction and map near depth to -1 and far
 * depth to 1.
 */
#include "platform/math/matrix4x4.h"

#include <cassert>
#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::identity() {
  Matrix4x4 r;
  // Only the diagonal is written, so this relies on a new matrix starting with zeros elsewhere.
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
  return r;
}

// The first three columns are the rotated axes, each stretched by its own scale, so a point is
// scaled, then rotated, then moved. With scale 2, no rotation and position (5, 0, 0), the point
// (1, 0, 0) lands at x = 7. The w values of 0, 0, 0 and 1 make the bottom row that
// MultiplyPoint3x4 takes for granted.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
  Vector3 rx = q * Vector3::right();
  Vector3 ry = q * Vector3::up();
  Vector3 rz = q * Vector3::forward();
  Matrix4x4 r;
  r.SetColumn(0, Vector4(rx * scale.x, 0.0f));
  r.SetColumn(1, Vector4(ry * scale.y, 0.0f));
  r.SetColumn(2, Vector4(rz * scale.z, 0.0f));
  r.SetColumn(3, Vector4(position, 1.0f));
  return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 position) {
  return TRS(position, Quaternion::identity(), Vector3::one());
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
  return TRS(Vector3::zero(), rotation, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
  return TRS(Vector3::zero(), Quaternion::identity(), scale);
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  // Cotangent of half the vertical angle: 90 degrees gives 1, so a point as high as it is deep
  // lands on the top edge of the view.
  float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // With near 1 and far 3 the two depth terms are 2 and -3: z = 1 gives (2 - 3) / 1 = -1 and z = 3
  // gives (6 - 3) / 3 = 1. The planes must differ, and zNear must be above 0 because z is the
  // divisor.
  r(2, 2) = (zFar + zNear) / (zFar - zNear);
  r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  r(3, 2) = 1.0f;  // w = +z: the camera looks down +z
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
  Matrix4x4 r = identity();
  // Each range is scaled to a width of 2 and then centred on 0. Left 2 and right 6 give a scale of
  // 0.5 and an offset of -2, so x = 2 maps to -1 and x = 6 to 1. Opposite bounds must differ.
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (zFar - zNear);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
  Quaternion q = Quaternion::LookRotation(target - eye, up);
  // Inverse of T(eye) * R(q): R(q)^T * T(-eye).
  Vector3 rx = q * Vector3::right();
  Vector3 ry = q * Vector3::up();
  Vector3 rz = q * Vector3::forward();
  Matrix4x4 r = identity();
  // A rotation's inverse is its transpose, so the camera axes go in as rows. Each offset is the
  // eye's position along that axis, negated: an eye at (0, 0, -5) facing the origin gets a z
  // offset of 5, which puts the origin 5 units in front of the camera.
  r.SetRow(0, Vector4(rx, -Vector3::Dot(rx, eye)));
  r.SetRow(1, Vector4(ry, -Vector3::Dot(ry, eye)));
  r.SetRow(2, Vector4(rz, -Vector3::Dot(rz, eye)));
  return r;
}

Matrix4x4 Matrix4x4::Inverse() const {
  const float* a = m;
  float inv[16];
  // inv collects the signed 3x3 cofactors already transposed, so one division by the determinant
  // at the end yields the inverse. Each entry is six triple products that avoid one row and one
  // column.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first column, reusing the four cofactors that belong to it.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 r;
  // A singular matrix, or one whose determinant overflows or is NaN, has no usable inverse; r is
  // returned as constructed, so callers get no other signal.
  if (det == 0.0f || !std::isfinite(det)) {
    return r;
  }
  float invDet = 1.0f / det;
  for (int i = 0; i < 16; ++i) {
    r.m[i] = inv[i] * invDet;
  }
  return r;
}

float Matrix4x4::Determinant() const {
  const float* a = m;
  // These are the same four cofactors as inv[0], inv[4], inv[8] and inv[12] in Inverse; keep both
  // in step so the two agree on the determinant.
  float c0 = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  float c4 = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  float c8 = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  float c12 = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  return a[0] * c0 + a[1] * c4 + a[2] * c8 + a[3] * c12;
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      r(col, row) = (*this)(row, col);
    }
  }
  return r;
}

Vector4 Matrix4x4::GetColumn(int i) const {
  // assert disappears when NDEBUG is defined, so the caller must keep i within 0 to 3.
  assert(i >= 0 && i < 4);
  return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]};
}

void Matrix4x4::SetColumn(int i, Vector4 c) {
  assert(i >= 0 && i < 4);
  m[i * 4] = c.x;
  m[i * 4 + 1] = c.y;
  m[i * 4 + 2] = c.z;
  m[i * 4 + 3] = c.w;
}

Vector4 Matrix4x4::GetRow(int i) const {
  assert(i >= 0 && i < 4);
  // Neighbours in a row lie four floats apart because storage is by column.
  return {m[i], m[4 + i], m[8 + i], m[12 + i]};
}

void Matrix4x4::SetRow(int i, Vector4 r) {
  assert(i >= 0 && i < 4);
  m[i] = r.x;
  m[4 + i] = r.y;
  m[8 + i] = r.z;
  m[12 + i] = r.w;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 v = (*this) * Vector4(p, 1.0f);
  // Divides by w to undo perspective. For a matrix from Perspective w is the point's depth, so a
  // point with z = 0 has no finite image.
  float inv = 1.0f / v.w;
  return {v.x * inv, v.y * inv, v.z * inv};
}

// Ignores the bottom row and skips the divide, so it matches MultiplyPoint only when that row is
// 0, 0, 0, 1, as TRS, Ortho and LookAt leave it. A perspective matrix needs MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
          m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation column, so directions turn and stretch but do not move. Under uneven
// scale a surface normal needs the inverse transpose instead.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  // The sums go into a separate matrix, so neither operand changes while it is still being read.
  Matrix4x4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) {
        s += a(row, k) * b(k, col);
      }
      r(row, col) = s;
    }
  }
  return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
  const float* m = a.m;
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
          m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
          m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i) {
    // Exact comparison: 0 and -0 match, but a NaN element makes a matrix unequal even to itself.
    if (a.m[i] != b.m[i]) {
      return false;
    }
  }
  return true;
}

bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float eps) {
  for (int i = 0; i < 16; ++i) {
    // eps is an absolute limit per element and a difference equal to it still passes, so choose it
    // with the largest elements, often the translation, in mind.
    if (std::fabs(a.m[i] - b.m[i]) > eps) {
      return false;
    }
  }
  return true;
}

}  // namespace engine
