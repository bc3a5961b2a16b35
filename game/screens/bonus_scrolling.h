#pragma once

#include <functional>
#include <vector>

#include "game/base/bonus_data.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/animation_curve.h"
#include "platform/routine/routine.h"
#include "platform/ui/rect_transform.h"

namespace game {

class BonusItem;

// A slot-machine reel of bonus pictures. A spin travels a whole number of item heights
// along a curve and stops on the bonus the game has already chosen; the strip holds only
// enough items to fill its window and re-dresses them as the reel turns.
class BonusScrolling : public engine::Behaviour {
 public:
  using OnEnded = std::function<void()>;

  engine::Ref<engine::RectTransform> m_Content;
  engine::Ref<BonusItem> m_ItemPrefab;
  float m_ItemHeight = 0;
  float m_ContentHeight = 0;
  std::vector<engine::Ref<BonusItem>> m_Items;
  std::vector<engine::Ref<engine::RectTransform>> m_ItemsTrs;
  std::vector<engine::Ref<BonusData>> m_Bonuses;

  void Visit(engine::FieldVisitor& v) override;

  // Refuses, with an error, a landing bonus that is not in the list, a negative count, an
  // empty list or a non-positive item height: none of them has a place to stop.
  void Play(int count, BonusData* bonusData, const std::vector<engine::Ref<BonusData>>& bonuses,
            float duration, const engine::AnimationCurve& curve, OnEnded onEnded);
  void RefreshContent(float scrollY);

 private:
  bool CanLand(int count, const BonusData* bonusData,
               const std::vector<engine::Ref<BonusData>>& bonuses) const;
  void PlaceLandingBonus(int count, BonusData* bonusData);
  void RebuildItems();
  engine::Routine PlayCoroutine(int count, float duration, engine::AnimationCurve curve,
                                OnEnded onEnded);
};

}  // namespace game
