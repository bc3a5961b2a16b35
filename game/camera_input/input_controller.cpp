/*
 * Connects an adapter to the InputManager's touch events for its lifetime and looks after the
 * camera it may need. Awake subscribes only once its requirements are met, and OnDestroy
 * unsubscribes.
 */
#include "game/camera_input/input_controller.h"

#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace CustomPackages {

void InputController::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_PositionType", m_PositionType);
}

void InputController::Awake() {
  m_InputManager = game::InputManager::Instance();
  m_Camera = engine::Camera::main();
  m_CameraTr = m_Camera ? m_Camera->gameObject() : nullptr;
  if (!m_InputManager) {
    ReportSetUpError("the scene has no InputManager; no touch is reported");
    return;
  }
  if (NeedsCamera() && !m_Camera) {
    ReportSetUpError(
        "m_PositionType needs the scene's main camera and the scene has none; no touch is "
        "reported");
    return;
  }
  // The handlers are virtual, so these base pointers reach the derived adapter's overrides.
  m_InputManager->OnTouchDown.Add(this, &InputController::OnTouchDown);
  m_InputManager->OnTouch.Add(this, &InputController::OnTouch);
  m_InputManager->OnTouchUp.Add(this, &InputController::OnTouchUp);
}

void InputController::OnDestroy() {
  if (!m_InputManager)
    return;
  m_InputManager->OnTouchDown.Remove(this, &InputController::OnTouchDown);
  m_InputManager->OnTouch.Remove(this, &InputController::OnTouch);
  m_InputManager->OnTouchUp.Remove(this, &InputController::OnTouchUp);
}

// Measures along the view axis only: an offset of (3, 0, 4) with forward (0, 0, 1) gives 4, not
// the distance 5. m_CameraTr must be set.
float InputController::GetDepth() const {
  const engine::Vector3 offset = transform()->position() - m_CameraTr->transform()->position();
  return engine::Vector3::Project(offset, m_CameraTr->transform()->forward()).magnitude();
}

bool InputController::CanReadTouch() {
  if (!NeedsCamera() || m_Camera)
    return true;
  m_Camera = engine::Camera::main();
  // Replaced together with the camera, so that GetDepth measures from the camera now in use.
  m_CameraTr = m_Camera ? m_Camera->gameObject() : nullptr;
  if (m_Camera)
    return true;
  ReportSetUpError(
      "m_PositionType needs the scene's main camera and it was removed; the touch is ignored");
  return false;
}

void InputController::ReportSetUpError(const std::string& problem) const {
  engine::Log::Error(TypeName() + " \"" + gameObject()->name() + "\": " + problem);
}

}  // namespace CustomPackages
