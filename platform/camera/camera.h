#pragma once

#include "platform/camera/ray.h"
#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"

namespace engine {

// A perspective view from its transform, looking along the transform's +z, with the aspect
// of engine::Screen. Coordinate systems, with z always the distance in front of the camera
// along its view axis (world units):
//   screen   — pixels, (0, 0) bottom-left, (Screen::width, Screen::height) top-right;
//   viewport — (0, 0) bottom-left to (1, 1) top-right.
// Points in the camera's own plane (z = 0) have no projection.
class Camera final : public Behaviour {
 public:
  float m_FieldOfView = 60.0f;  // vertical, degrees
  float m_NearClipPlane = 0.3f;
  float m_FarClipPlane = 1000.0f;
  // The sky: what the world is drawn over (the level sets it per environment).
  Color m_BackgroundColor{0.55f, 0.78f, 0.95f, 1.0f};
  // Draw-only kick (camera shake): a world offset added to the view the renderer draws
  // from. Never moves the transform and is ignored by every projection below, so taps and
  // game logic do not shake. Runtime only, not designer data.
  Vector3 m_DrawOffset = Vector3::zero();

  void Visit(FieldVisitor& v) override;

  // The first active, enabled camera of the active scene; null when there is none.
  static Camera* main();

  float aspect() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the screen point, away from the camera.
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
};

}  // namespace engine
