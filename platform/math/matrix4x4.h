#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace engine {

// 4x4 matrix of 32-bit floats, column-major (element (row, col) is m[col * 4 + row]),
// acting on column vectors: p' = M * p. The layout matches OpenGL, so m can be uploaded
// with glUniformMatrix4fv(..., GL_FALSE, m).
//
// Camera convention: LookAt gives the world-to-camera matrix of the engine's left-handed
// camera space (camera at the origin looking down +z, y up, x right), and Perspective maps
// that space to OpenGL clip space (NDC x, y, z in [-1, 1]; near -> z = -1, far -> z = +1).
// The z flip that OpenGL's right-handed -z-forward convention needs is inside Perspective,
// so clip = Perspective(...) * LookAt(...) * model, with no extra flip anywhere.
struct Matrix4x4 {
  float m[16] = {0};

  static Matrix4x4 identity();
  static Matrix4x4 zero() { return Matrix4x4{}; }

  // Translation * rotation * scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 position);
  static Matrix4x4 Rotate(Quaternion rotation);
  static Matrix4x4 Scale(Vector3 scale);
  // Perspective projection from the left-handed camera space above (see the top comment).
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  // Orthographic projection from the same camera space to OpenGL clip space.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // World-to-camera matrix for a camera at eye looking at target (looking down +z).
  // The inverse of TRS(eye, LookRotation(target - eye, up), one).
  static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::up());

  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }

  // General inverse; the zero matrix when the matrix is singular.
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;
  float Determinant() const;

  Vector4 GetColumn(int index) const;
  void SetColumn(int index, Vector4 column);
  Vector4 GetRow(int index) const;
  void SetRow(int index, Vector4 row);
  // The translation part (column 3).
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

  // Full 4x4 transform of (p, 1) followed by the divide by w.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform of (p, 1): the bottom row is ignored (faster, no divide).
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Transform of a direction (p, 0): no translation.
  Vector3 MultiplyVector(Vector3 v) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
  return !(a == b);
}
// Every element within eps (for tests).
bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f);

}  // namespace engine
