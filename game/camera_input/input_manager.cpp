/*
 * Polls the primary pointer once per update and raises down, held and up events for one touch at a
 * time. A press over the UI starts no touch, so its hold and release stay silent too.
 */
#include "game/camera_input/input_manager.h"

#include "platform/assets/field_visitor.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"  // event_system.h reads it inline
#include "platform/ui/event_system.h"

namespace game {
namespace {

constexpr int kPrimaryPointer = 0;

}  // namespace

void InputManager::Visit(engine::FieldVisitor& v) {
  SingletonMB::Visit(v);
  v.Field("m_InputEnabled", m_InputEnabled);
}

void InputManager::Update() {
  if (!m_InputEnabled)
    return;
  if (engine::Input::GetMouseButtonDown(kPrimaryPointer))
    TriggerTouchDown();
  // Also in the frame of the press, so that a touch begins with down then held.
  if (!m_IsTouching)
    return;
  // Release is tested first, so the last frame raises up and not held. A press and release seen in
  // one frame raises down, then up.
  if (engine::Input::GetMouseButtonUp(kPrimaryPointer))
    TriggerTouchUp();
  else if (engine::Input::GetMouseButton(kPrimaryPointer))
    TriggerTouch();
}

void InputManager::EnableInputs(bool enabled) {
  m_InputEnabled = enabled;
}

void InputManager::TriggerTouchDown() {
  if (IsPointerOverUIObject())
    return;
  m_IsTouching = true;
  OnTouchDown.Raise();
}

void InputManager::TriggerTouch() {
  OnTouch.Raise();
}

void InputManager::TriggerTouchUp() {
  m_IsTouching = false;
  OnTouchUp.Raise();
}

engine::Vector3 InputManager::touchPosition() {
  // While input is disabled this returns the position from the last call made while it was
  // enabled.
  if (m_InputEnabled)
    m_TouchPosition = engine::Input::mousePosition();
  return m_TouchPosition;
}

bool InputManager::IsPointerOverUIObject() const {
  const engine::EventSystem* eventSystem = engine::EventSystem::current();
  // Without an event system no press counts as being over the UI.
  return eventSystem && eventSystem->IsPointerOverGameObject();
}

}  // namespace game
