#pragma once

#include "game/camera_input/i_tap_controller.h"
#include "game/camera_input/input_controller.h"
#include "game/camera_input/receiver_ref.h"

namespace CustomPackages {

// Reports the point of each press to the ITapController on its object.
class TapController : public InputController {
 public:
  void Awake() override;
  void OnTouchDown() override;

 private:
  ReceiverRef<ITapController> m_TapController;
  engine::Vector3 m_PosBuffer;
};

}  // namespace CustomPackages
