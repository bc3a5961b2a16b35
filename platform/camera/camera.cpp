/*
 * Converts points between world, viewport and screen coordinates for a perspective view, and
 * builds its view and projection matrices. Conversions between world and screen pass through the
 * viewport in both directions. Projecting goes through the matrices, while the way back is worked
 * out directly from the field of view and the transform, so a change to one side must be matched
 * in the other.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/field_visitor.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/math/vector4.h"

namespace engine {

void Camera::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_FieldOfView", m_FieldOfView);
  v.Field("m_NearClipPlane", m_NearClipPlane);
  v.Field("m_FarClipPlane", m_FarClipPlane);
  v.Field("m_BackgroundColor", m_BackgroundColor);
}

Camera* Camera::main() {
  // The scene keeps its cameras at hand: this is asked many times a frame.
  Scene* scene = SceneManager::GetActiveScene();
  return scene ? scene->FindObjectOfType<Camera>() : nullptr;
}

// A window without pixels counts as square, which avoids a division by zero.
float Camera::aspect() const {
  return Screen::width > 0 && Screen::height > 0
             ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height)
             : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(m_FieldOfView, aspect(), m_NearClipPlane, m_FarClipPlane);
}

// The scale is fixed at one, so a scaled transform does not change distances in view space.
Matrix4x4 Camera::worldToCameraMatrix() const {
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).Inverse();
}

// Dividing by clip.w gives -1 to 1 across the view, remapped to 0 to 1: -0.5 becomes 0.25. The
// returned z is the view distance and not the clip depth, because ViewportToWorldPoint needs that
// distance to get back.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 local = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4(local, 1.0f);
  return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  // Half the height of the view at distance z: with 60 degrees and z = 10 it is tan(30°) * 10,
  // about 5.77, so viewport y = 1 lies 5.77 above the axis and y = 0.5 on it.
  float halfHeight = std::tan(m_FieldOfView * Mathf::Deg2Rad * 0.5f) * viewport.z;
  Vector3 local{(viewport.x * 2.0f - 1.0f) * halfHeight * aspect(),
                (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  // A minimised window can report no pixels at all.
  return {screen.x / static_cast<float>(std::max(Screen::width, 1)),
          screen.y / static_cast<float>(std::max(Screen::height, 1)), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return {viewport.x * static_cast<float>(Screen::width),
          viewport.y * static_cast<float>(Screen::height), viewport.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  // The same viewport point at two depths lies on one line from the camera, so the difference
  // gives the direction. Off the axis that difference is longer than 1, hence the normalizing.
  Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, m_NearClipPlane});
  Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, m_NearClipPlane + 1.0f});
  return {nearPoint, (farPoint - nearPoint).normalized()};
}

}  // namespace engine
