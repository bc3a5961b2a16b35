#pragma once

#include <array>
#include <string>

#include "game/camera_input/input_manager.h"
#include "game/camera_input/receiver_ref.h"
#include "platform/assets/field_visitor.h"
#include "platform/camera/camera.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace CustomPackages {

// Base of the touch adapters: listens to the scene's InputManager and reports positions
// in one coordinate kind to a receiver on the same object.
class InputController : public engine::Behaviour {
 public:
  // SCREEN: pixels; SCREEN_PERCENT: fractions of the screen; WORLD: world points at the
  // depth of the adapter's object in front of the camera.
  enum class PositionType { SCREEN = 0, SCREEN_PERCENT = 1, WORLD = 2 };

  PositionType m_PositionType = PositionType::SCREEN;
  engine::Ref<game::InputManager> m_InputManager;
  engine::Ref<engine::Camera> m_Camera;
  engine::Ref<engine::GameObject> m_CameraTr;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  virtual void OnTouchDown() {}
  virtual void OnTouch() {}
  virtual void OnTouchUp() {}

 protected:
  // Distance of this object in front of the camera, along the camera's view axis.
  float GetDepth() const;
  // Whether m_PositionType reads the camera.
  virtual bool NeedsCamera() const { return m_PositionType == PositionType::WORLD; }
  // Whether a touch can be read now. A camera removed since creation is replaced by the
  // scene's main camera; without one the touch is ignored with an error.
  bool CanReadTouch();
  void ReportSetUpError(const std::string& problem) const;
  // Takes the component of this object that implements I, or says there is none.
  template <class I>
  void FindReceiver(ReceiverRef<I>& receiver) const {
    if (!receiver.Find(*gameObject()))
      ReportSetUpError(std::string("no component of the object implements ") + I::c_Name +
                       "; no touch is reported");
  }
};

}  // namespace CustomPackages

template <>
struct engine::EnumNames<CustomPackages::InputController::PositionType> {
  static constexpr std::array names{"SCREEN", "SCREEN_PERCENT", "WORLD"};
};
