#pragma once

#include "game/camera_input/i_tap_controller.h"
#include "platform/core/behaviour.h"

namespace CustomPackages {

// Sample receiver: its object jumps to each press.
class Player_Tap : public engine::Behaviour, public ITapController {
 public:
  void OnTap(engine::Vector3 pos) override;
};

}  // namespace CustomPackages
