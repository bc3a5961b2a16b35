#pragma once

#include "game/camera_input/i_swipe_controller.h"
#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

namespace CustomPackages {

// Sample receiver: its object slides sideways with the finger from where it stood.
class Player_Swipe : public engine::Behaviour, public ISwipeController {
 public:
  void Awake() override;
  void OnStartMove(float pos) override;
  void OnMove(float offset) override;
  void OnEndMove(float pos) override;

 private:
  engine::Vector3 m_PosBuffer;
};

}  // namespace CustomPackages
