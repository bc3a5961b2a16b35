/*
 * Turns the pointer into the drag point its mode asks for, with z 0 except in world mode.
 */
#include "game/camera_input/position_controller.h"

#include "platform/input/input.h"

namespace CustomPackages {

engine::Vector3 PositionController::GetPos() {
  const engine::Vector3 touch = m_InputManager->touchPosition();
  switch (m_PositionType) {
    case PositionType::SCREEN_PERCENT:
      // On a 1080 x 1920 screen with aspect 0.5625, y is divided by 1080, so the top edge gives
      // about 1.78.
      return {touch.x / engine::Screen::width,
              touch.y / (m_Camera->aspect() * engine::Screen::height), 0};
    case PositionType::WORLD:
      return m_Camera->ScreenToWorldPoint({touch.x, touch.y, GetDepth()});
    case PositionType::SCREEN:
      break;
  }
  return {touch.x, touch.y, 0};
}

}  // namespace CustomPackages
