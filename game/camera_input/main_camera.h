#pragma once

#include "game/base/singleton_mb.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace engine {
class Camera;
}

namespace game {

class FSMManager;

// Follows the level run's camera target during the menu and play, stands still while the
// run ends, circles the target on the end screens, and keeps the pickups' target point at
// the view's top-right corner.
class MainCamera : public SingletonMB<MainCamera> {
 public:
  engine::Ref<engine::Camera> m_Camera;
  engine::Ref<engine::GameObject> m_CornerTr;
  float m_CornerZDistance = 10;
  engine::Vector3 m_InGameOffset{0, 12, -10};
  engine::Vector3 m_InGameRot{50, 0, 0};
  float m_EndRotSpeed = 30;
  engine::Ref<engine::GameObject> m_Target;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  void SetTarget(engine::GameObject* _TargetTr);
  engine::GameObject* GetTopRightCorner() const;
  float GetRotAngle() const { return m_RotAngle; }

 private:
  float m_RotAngle = 0;
  engine::Ref<FSMManager> m_FSMManager;
};

}  // namespace game
