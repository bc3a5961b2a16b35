#pragma once

#include <vector>

#include "game/base/bonus_data.h"
#include "game/base/view.h"
#include "platform/core/ref.h"
#include "platform/event/event.h"
#include "platform/math/animation_curve.h"
#include "platform/ui/button.h"

namespace game {

class BonusScrolling;

// After a won level: two reels spin to the two bonuses on offer, and the button under each
// picks that side's bonus once its reel has stopped.
class BonusView : public View<BonusView> {
 public:
  static constexpr int kScrollingCount = 10;
  // The bonus the player picked, by name; the level run applies it. Static, as it outlives
  // reloads of the game scene; listeners leave at teardown.
  static inline engine::Event<const std::string& /*bonusKey*/> onBonusPicked;

  engine::Ref<BonusScrolling> m_LeftScrolling;
  engine::Ref<BonusScrolling> m_RightScrolling;
  float m_ScrollingDuration = 2;
  engine::AnimationCurve m_ScrollingCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::Ref<engine::Button> m_LeftButton;
  engine::Ref<engine::Button> m_RightButton;

  void Visit(engine::FieldVisitor& v) override;

  void Init(const std::vector<engine::Ref<BonusData>>& bonuses, BonusData* leftBonus,
            BonusData* rightBonus);
  using View::Init;
  // A choice locks both buttons: one bonus per won level.
  void OnLeftChoice();
  void OnRightChoice();
  void OnLeftScrollingDone();
  void OnRightScrollingDone();
  BonusData* GetLeftBonus() const { return m_LeftData.get(); }
  BonusData* GetRightBonus() const { return m_RightData.get(); }

 private:
  void Choose(const BonusData& bonus);

  engine::Ref<BonusData> m_LeftData;
  engine::Ref<BonusData> m_RightData;
};

}  // namespace game
