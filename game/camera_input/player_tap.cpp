/*
 * Moves its object straight to the point each tap reports.
 */
#include "game/camera_input/player_tap.h"

#include "platform/core/transform.h"

namespace CustomPackages {

void Player_Tap::OnTap(engine::Vector3 pos) {
  transform()->SetPosition(pos);
}

}  // namespace CustomPackages
