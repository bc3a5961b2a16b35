#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/animation_curve.h"
#include "platform/routine/routine.h"

namespace game {

// A coin or gem pickup: flies on a swinging line to a target point and pays its amount
// into the balance when it gets there. Game time drives it, so it hangs while time stands.
class Currency : public engine::Behaviour {
 public:
  bool m_IsSoftCurrency = true;
  int m_Amount = 1;
  float m_Duration = 1;
  engine::AnimationCurve m_Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float m_CrossOffset = 0;
  engine::AnimationCurve m_CrossCurve;

  void Visit(engine::FieldVisitor& v) override;

  // The target is read again every frame, so it may move during the flight.
  void Play(engine::GameObject* target);

 private:
  engine::Routine Fly(engine::Ref<engine::GameObject> target);
};

}  // namespace game
