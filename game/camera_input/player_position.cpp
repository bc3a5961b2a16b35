#include "game/camera_input/player_position.h"

#include "platform/core/transform.h"

namespace CustomPackages {

void Player_Position::OnStartMove(engine::Vector3 _Pos) {
  transform()->SetPosition(_Pos);
}

void Player_Position::OnMove(engine::Vector3 _Offset) {
  transform()->Translate(_Offset);
}

void Player_Position::OnEndMove(engine::Vector3 _Pos) {
  transform()->SetPosition(_Pos);
}

}  // namespace CustomPackages
