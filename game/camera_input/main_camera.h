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

// Follows the level run's camera target during the menu and play and onto the opening
// chest, stands still while the bonus is chosen and the army lies dead, circles the target
// on the end screens, and keeps the pickups' target point at the view's top-right corner.
// The offset is stretched or shrunk so that what the target stands for (a whole fight, the
// chest) fits the view.
class MainCamera : public SingletonMB<MainCamera> {
 public:
  engine::Ref<engine::Camera> m_Camera;
  engine::Ref<engine::GameObject> m_CornerTr;
  float m_CornerZDistance = 10;
  engine::Vector3 m_InGameOffset{0, 12, -10};
  engine::Vector3 m_InGameRot{50, 0, 0};
  float m_EndRotSpeed = 30;
  // How far around the target the plain offset shows in full.
  float m_FitRadius = 5;
  engine::Ref<engine::GameObject> m_Target;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  void SetTarget(engine::GameObject* targetTr);
  // Frames `radius` around the target instead of m_FitRadius; 0 goes back to the plain offset.
  void FrameRadius(float radius);
  // Stands at the goal at once: the first picture of a level shows the rig at rest.
  void SnapToTarget();
  engine::GameObject* GetTopRightCorner() const;
  float GetRotAngle() const { return m_RotAngle; }

 private:
  engine::Vector3 Offset() const;

  float m_RotAngle = 0;
  float m_FramedRadius = 0;
  engine::Ref<FSMManager> m_FSMManager;
};

}  // namespace game
