/*
 * Flies a projectile from shooter to target in a coroutine that destroys the object when the
 * flight ends. The straight line to the target gives the track, and a curve read at the share
 * flown adds height. The line is worked out again each frame from the fixed start, so the path
 * bends after a moving target.
 */
#include "game/combat/bullet.h"

#include "platform/assets/field_visitor.h"
#include "platform/core/instantiate.h"
#include "platform/core/transform.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

namespace game {

void Bullet::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Speed", m_Speed);
  v.Field("m_MinMaxHeight", m_MinMaxHeight);
  v.Field("m_HeightFactor", m_HeightFactor);
  v.Field("m_HeightCurve", m_HeightCurve);
  v.Field("m_HitFX", m_HitFX);
}

void Bullet::Init(const engine::Vector3& from, engine::Transform* toTr, float yOffset, int layer,
                  int damage) {
  gameObject()->SetLayer(layer);
  m_Damage = damage;
  StartCoroutine(PlayCoroutine(from, toTr, yOffset));
}

engine::Routine Bullet::PlayCoroutine(engine::Vector3 from, engine::Ref<engine::Transform> toTr,
                                      float yOffset) {
  const engine::Vector3 lift = engine::Vector3::up() * yOffset;
  const engine::Vector3 start = from + lift;
  // A target gone before the launch leaves the aim at the start: the flight ends at once.
  engine::Vector3 aim = toTr ? toTr->position() + lift : start;
  engine::Vector3 direction = (aim - start).normalized();
  float distance = (aim - start).magnitude();
  float travelled = 0;
  engine::Vector3 last = start;
  engine::Transform* own = transform();
  // A zero distance skips the loop and with it the division by distance. m_Speed has to be above
  // 0, or the flight would never end.
  while (travelled < distance) {
    travelled += engine::Time::deltaTime * m_Speed;
    const float done = engine::Mathf::Clamp01(travelled / distance);
    // With factor 0.2 and limits 1 and 3, the curve is scaled by 2 for a distance of 10, by 1 for
    // 2 and by 3 for 30.
    const float peak =
        engine::Mathf::Clamp(distance * m_HeightFactor, m_MinMaxHeight.x, m_MinMaxHeight.y);
    const engine::Vector3 next = start + direction * travelled +
                                 engine::Vector3::up() * (m_HeightCurve.Evaluate(done) * peak);
    own->SetPosition(next);
    own->SetRotation(engine::Quaternion::LookRotation(next - last));
    last = next;
    co_await engine::NextFrame{};
    // Once the target is gone the last aim stays, so the flight still finishes.
    if (toTr)
      aim = toTr->position() + lift;
    direction = (aim - start).normalized();
    distance = (aim - start).magnitude();
  }
  engine::Destroy(gameObject());
}

}  // namespace game
