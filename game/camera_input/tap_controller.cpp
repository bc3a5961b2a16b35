/*
 * Hands each press to the receiver looked up in Awake, as pixels, screen fractions or a world
 * point, depending on the mode.
 */
#include "game/camera_input/tap_controller.h"

#include "platform/input/input.h"

namespace CustomPackages {

void TapController::Awake() {
  InputController::Awake();
  FindReceiver(m_TapController);
  m_PosBuffer = engine::Vector3::zero();
}

void TapController::OnTouchDown() {
  // Fetched anew for each press, because the hold reads as empty once the receiver's component is
  // removed.
  ITapController* receiver = m_TapController.get();
  if (!receiver || !CanReadTouch())
    return;
  const engine::Vector3 touch = m_InputManager->touchPosition();
  switch (m_PositionType) {
    case PositionType::SCREEN:
      m_PosBuffer = {touch.x, touch.y, 0};
      receiver->OnTap(m_PosBuffer);
      return;
    case PositionType::SCREEN_PERCENT:
      // Each axis over its own screen length, unlike the position adapter.
      m_PosBuffer = {touch.x / engine::Screen::width, touch.y / engine::Screen::height, 0};
      receiver->OnTap(m_PosBuffer);
      return;
    case PositionType::WORLD:
      // In this mode m_PosBuffer keeps the screen point with its depth; the world point goes to
      // the receiver only.
      m_PosBuffer = {touch.x, touch.y, GetDepth()};
      receiver->OnTap(m_Camera->ScreenToWorldPoint(m_PosBuffer));
      return;
  }
}

}  // namespace CustomPackages
