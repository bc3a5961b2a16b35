#pragma once

#include "game/camera_input/input_controller.h"
#include "game/camera_input/receiver_ref.h"

namespace CustomPackages {

// Reports a touch as a start position, per-frame offsets scaled by m_Sensitivity and an
// end position to the receiver (implementing Receiver) on its object. The first offset of
// a touch is zero, since the frame of a press also counts as held. Derived adapters say
// what a position is (Value) and how it is read.
template <class Receiver, class Value>
class DragController : public InputController {
 public:
  float m_Sensitivity = 1;

  void Visit(engine::FieldVisitor& v) override {
    InputController::Visit(v);
    v.Field("m_Sensitivity", m_Sensitivity);
  }

  void Awake() override {
    InputController::Awake();
    FindReceiver(m_Receiver);
    m_LastPos = m_Pos = Value{};
  }

  void OnTouchDown() override {
    Receiver* receiver = m_Receiver.get();
    m_Reading = receiver && CanReadTouch();
    if (m_Reading) {
      m_LastPos = GetPos();
      receiver->OnStartMove(m_LastPos);
    }
  }

  void OnTouch() override {
    if (Receiver* receiver = Reading()) {
      m_Pos = GetPos();
      receiver->OnMove((m_Pos - m_LastPos) * m_Sensitivity);
      m_LastPos = m_Pos;
    }
  }

  // The last position is kept: only the next press sets it again.
  void OnTouchUp() override {
    if (Receiver* receiver = Reading()) {
      m_Pos = GetPos();
      receiver->OnEndMove(m_Pos);
    }
  }

 protected:
  // The pointer now, in m_PositionType's coordinates.
  virtual Value GetPos() = 0;

 private:
  // The receiver while the current touch can still be read; a touch that lost its camera
  // stays ignored (and reported once) until the next press.
  Receiver* Reading() {
    m_Reading = m_Reading && CanReadTouch();
    return m_Reading ? m_Receiver.get() : nullptr;
  }

  bool m_Reading = true;
  ReceiverRef<Receiver> m_Receiver;
  Value m_LastPos{};
  Value m_Pos{};
};

}  // namespace CustomPackages
