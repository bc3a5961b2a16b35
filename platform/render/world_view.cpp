/*
 * Gathers a camera's placement, projection and pixel scale into one value.
 */
#include "platform/render/world_view.h"

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"

namespace engine {

WorldView WorldView::Of(const Camera& camera, int pictureHeight) {
  const Transform* eye = camera.transform();
  WorldView view;
  view.position = eye->position() + camera.m_DrawOffset;
  view.rotation = eye->rotation();
  view.forward = view.rotation * Vector3::forward();
  // Unit scale keeps any scaling of the camera object out of the view.
  const Matrix4x4 toCamera = Matrix4x4::TRS(view.position, view.rotation, Vector3::one()).Inverse();
  view.viewProjection = camera.projectionMatrix() * toCamera;
  // A picture 1000 pixels tall with a 90 degree field gives 500 / tan(45°) = 500.
  view.pixelsPerUnit = static_cast<float>(pictureHeight) * 0.5f /
                       std::tan(camera.m_FieldOfView * 0.5f * Mathf::Deg2Rad);
  return view;
}

}  // namespace engine
