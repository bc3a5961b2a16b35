#pragma once

#include "game/camera_input/i_swipe_controller.h"
#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

namespace CustomPackages {

// Sample receiver: its object slides sideways with the finger from where it stood.
class Player_Swipe : public engine::Behaviour, public ISwipeController {
 public:
  void Awake() override;
  void OnStartMove(float _Pos) override;
  void OnMove(float _Offset) override;
  void OnEndMove(float _Pos) override;

 private:
  engine::Vector3 m_PosBuffer;
};

}  // namespace CustomPackages
