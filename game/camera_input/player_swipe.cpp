#include "game/camera_input/player_swipe.h"

#include "platform/core/transform.h"

namespace CustomPackages {

void Player_Swipe::Awake() {
  m_PosBuffer = transform()->position();
}

void Player_Swipe::OnStartMove(float /*_Pos*/) {}

void Player_Swipe::OnMove(float _Offset) {
  m_PosBuffer.x += _Offset;
  transform()->SetPosition(m_PosBuffer);
}

void Player_Swipe::OnEndMove(float /*_Pos*/) {}

}  // namespace CustomPackages
