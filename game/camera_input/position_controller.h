#pragma once

#include "game/camera_input/drag_controller.h"
#include "game/camera_input/i_position_controller.h"
#include "platform/math/vector3.h"

namespace CustomPackages {

// Drags in three dimensions: screen pixels, screen fractions (both axes over the width
// when the camera has the screen's aspect) or world points at the object's depth.
class PositionController : public DragController<IPositionController, engine::Vector3> {
 protected:
  bool NeedsCamera() const override { return m_PositionType != PositionType::SCREEN; }
  engine::Vector3 GetPos() override;
};

}  // namespace CustomPackages
