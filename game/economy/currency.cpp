/*
 * Flies a pickup to its target and pays it out there. Play starts the Fly coroutine, which moves
 * the object once a frame, then credits the wallet, raises the arrival cue and destroys the
 * object, in that order.
 */
#include "game/economy/currency.h"

#include "game/base/feel_cues.h"
#include "game/base/wallet.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/instantiate.h"
#include "platform/loop/time.h"
#include "platform/math/random.h"

namespace game {

void Currency::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_IsSoftCurrency", m_IsSoftCurrency);
  v.Field("m_Amount", m_Amount);
  v.Field("m_Duration", m_Duration);
  v.Field("m_Curve", m_Curve);
  v.Field("m_CrossOffset", m_CrossOffset);
  v.Field("m_CrossCurve", m_CrossCurve);
}

void Currency::Play(engine::GameObject* target) {
  StartCoroutine(Fly(target));
}

engine::Routine Currency::Fly(engine::Ref<engine::GameObject> target) {
  engine::Transform* self = transform();
  const engine::Vector3 start = self->position();
  const engine::Vector3 direction =
      engine::Vector3::Normalize(target->transform()->position() - start);
  // A random sideways swing, perpendicular to the line the pickup starts on.
  const engine::Vector3 random = engine::Random::rotation() * engine::Vector3::forward();
  // Projecting onto the plane across the flight line removes the part along it, so the swing
  // leaves progress to m_Curve. It is chosen once and keeps its direction even if the target
  // moves.
  const engine::Vector3 sideways =
      engine::Vector3::Normalize(engine::Vector3::ProjectOnPlane(random, direction));
  float t = 0;
  // With m_Duration 1 and frames of 0.25 s, t is 0.25, 0.5, 0.75 and 1: four placements, each
  // followed by a frame's wait, then the payment.
  do {
    t += engine::Time::deltaTime / m_Duration;
    const engine::Vector3 line =
        engine::Vector3::Lerp(start, target->transform()->position(), m_Curve.Evaluate(t));
    self->SetPosition(line + sideways * (m_CrossOffset * m_CrossCurve.Evaluate(t)));
    co_await engine::NextFrame{};
  } while (t < 1);
  if (m_IsSoftCurrency)
    Wallet::EarnSoftCurrency(m_Amount);
  else
    Wallet::EarnHardCurrency(m_Amount);
  FeelCues::onCurrencyArrived.Raise(m_IsSoftCurrency);
  engine::Destroy(gameObject());
}

}  // namespace game
