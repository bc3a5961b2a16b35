#pragma once

#include "game/base/singleton_mb.h"
#include "platform/event/event.h"
#include "platform/math/vector3.h"

namespace game {

// Turns the primary pointer (first finger, left mouse button) into touch events for the
// playfield: a touch begins, goes on once per frame while held, ends. Presses that land on
// the interface are left to it and produce no event at all.
class InputManager : public SingletonMB<InputManager> {
 public:
  using OnTouchType = engine::Event<>;

  OnTouchType OnTouchDown;
  OnTouchType OnTouch;
  OnTouchType OnTouchUp;
  bool m_InputEnabled = true;

  void Visit(engine::FieldVisitor& v) override;
  void Update() override;

  // Disabled input freezes the manager as it is, touching or not, and freezes
  // touchPosition at its last value.
  void EnableInputs(bool enabled);
  // Public so that other code can feed synthetic touches.
  void TriggerTouchDown();
  void TriggerTouch();
  void TriggerTouchUp();

  // The pointer in screen pixels (origin bottom-left, z = 0), refreshed while input is on.
  engine::Vector3 touchPosition();
  void SetTouchPosition(const engine::Vector3& position) { m_TouchPosition = position; }
  bool IsTouching() const { return m_IsTouching; }

 private:
  bool IsPointerOverUIObject() const;

  bool m_IsTouching = false;
  engine::Vector3 m_TouchPosition;
};

}  // namespace game
