/*
 * Reads only the pointer's x for a drag: in pixels, as a share of the screen's width or as a world
 * x.
 */
#include "game/camera_input/swipe_controller.h"

#include "platform/input/input.h"

namespace CustomPackages {

float SwipeController::GetPos() {
  const float x = m_InputManager->touchPosition().x;
  switch (m_PositionType) {
    case PositionType::SCREEN_PERCENT:
      return x / engine::Screen::width;
    case PositionType::WORLD:
      m_PosBuffer = {x, 0, GetDepth()};
      return m_Camera->ScreenToWorldPoint(m_PosBuffer).x;
    case PositionType::SCREEN:
      break;
  }
  return x;
}

}  // namespace CustomPackages
