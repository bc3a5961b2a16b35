/*
 * Puts its object on a drag's start point, shifts it by each reported offset, then sets it on the
 * end point.
 */
#include "game/camera_input/player_position.h"

#include "platform/core/transform.h"

namespace CustomPackages {

void Player_Position::OnStartMove(engine::Vector3 pos) {
  transform()->SetPosition(pos);
}

void Player_Position::OnMove(engine::Vector3 offset) {
  transform()->Translate(offset);
}

void Player_Position::OnEndMove(engine::Vector3 pos) {
  transform()->SetPosition(pos);
}

}  // namespace CustomPackages
