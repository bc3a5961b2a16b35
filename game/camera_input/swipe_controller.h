#pragma once

#include "game/camera_input/drag_controller.h"
#include "game/camera_input/i_swipe_controller.h"
#include "platform/math/vector3.h"

namespace CustomPackages {

// Drags along the horizontal axis only (steering left and right). In WORLD mode the
// finger's height does not matter: the point is read on the bottom edge of the screen at
// the object's depth.
class SwipeController : public DragController<ISwipeController, float> {
 protected:
  float GetPos() override;

 private:
  engine::Vector3 m_PosBuffer;
};

}  // namespace CustomPackages
