#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/animation_curve.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/routine/routine.h"

namespace game {

// A projectile that flies on an arc from its shooter to a (possibly moving) target and
// disappears on arrival; a unit of the other side that it touches takes its damage.
class Bullet : public engine::Behaviour {
 public:
  float m_Speed = 10;
  engine::Vector2 m_MinMaxHeight{1, 3};
  float m_HeightFactor = 0.2f;
  engine::AnimationCurve m_HeightCurve;
  engine::Ref<engine::GameObject> m_HitFX;

  void Visit(engine::FieldVisitor& v) override;

  void Init(const engine::Vector3& from, engine::Transform* toTr, float yOffset, int layer,
            int damage);
  int GetDamage() const { return m_Damage; }

 private:
  engine::Routine PlayCoroutine(engine::Vector3 from, engine::Ref<engine::Transform> toTr,
                                float yOffset);

  int m_Damage = 0;
};

}  // namespace game
