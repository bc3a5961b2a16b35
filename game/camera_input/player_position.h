#pragma once

#include "game/camera_input/i_position_controller.h"
#include "platform/core/behaviour.h"

namespace CustomPackages {

// Sample receiver: its object is dragged along with the finger.
class Player_Position : public engine::Behaviour, public IPositionController {
 public:
  void OnStartMove(engine::Vector3 pos) override;
  void OnMove(engine::Vector3 offset) override;
  void OnEndMove(engine::Vector3 pos) override;
};

}  // namespace CustomPackages
