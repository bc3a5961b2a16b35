/*
 * Adds each offset to the x of a position kept since Awake and writes all of it back, overwriting
 * moves made elsewhere.
 */
#include "game/camera_input/player_swipe.h"

#include "platform/core/transform.h"

namespace CustomPackages {

void Player_Swipe::Awake() {
  m_PosBuffer = transform()->position();
}

void Player_Swipe::OnStartMove(float /*pos*/) {}

void Player_Swipe::OnMove(float offset) {
  m_PosBuffer.x += offset;
  transform()->SetPosition(m_PosBuffer);
}

void Player_Swipe::OnEndMove(float /*pos*/) {}

}  // namespace CustomPackages
