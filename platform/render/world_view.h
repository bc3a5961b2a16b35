#pragma once

#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

class Camera;

// Where the world is seen from in a frame: the camera as drawn (with its shake offset) and
// how many pixels tall the picture it is drawn into is.
struct WorldView {
  Matrix4x4 viewProjection;
  Vector3 position;
  Quaternion rotation;
  Vector3 forward;
  float pixelsPerUnit = 1;  // pixels per world unit one unit in front of the camera

  static WorldView Of(const Camera& camera, int pictureHeight);
};

}  // namespace engine
