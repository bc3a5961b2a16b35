#pragma once

#include <vector>

#include "game/base/bonus_data.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/animation_curve.h"
#include "platform/ui/button.h"

namespace game {

class BonusScrolling;

// Tries a bonus reel out on its own: each press spins it to a random bonus.
class Demo : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> m_StartButton;
  engine::Ref<BonusScrolling> m_Scrolling;
  std::vector<engine::Ref<BonusData>> m_Bonuses;
  int m_ScrollingCount = 10;
  float m_ScrollingDuration = 2;
  engine::AnimationCurve m_ScrollingCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

  void Visit(engine::FieldVisitor& v) override;

  void OnLaunchButton();
  void OnScrollingEnded();
};

}  // namespace game
