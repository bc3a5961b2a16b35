/*
 * Offers two bonuses and reports the one picked. Init stores both, disables the buttons and starts
 * the reels; each reel's end callback enables the button on its side. A press goes through Choose,
 * which raises onBonusPicked with the bonus's name. Init has to run before a choice, as the
 * handlers dereference the stored bonuses.
 */
#include "game/screens/bonus_view.h"

#include "game/screens/bonus_scrolling.h"

namespace game {

void BonusView::Visit(engine::FieldVisitor& v) {
  View::Visit(v);
  v.Field("m_LeftScrolling", m_LeftScrolling);
  v.Field("m_RightScrolling", m_RightScrolling);
  v.Field("m_ScrollingDuration", m_ScrollingDuration);
  v.Field("m_ScrollingCurve", m_ScrollingCurve);
  v.Field("m_LeftButton", m_LeftButton);
  v.Field("m_RightButton", m_RightButton);
}

void BonusView::Init(const std::vector<engine::Ref<BonusData>>& bonuses, BonusData* leftBonus,
                     BonusData* rightBonus) {
  m_LeftData = leftBonus;
  m_RightData = rightBonus;
  // Disabled before the reels start, since their end callbacks do the enabling.
  m_LeftButton->SetInteractable(false);
  m_RightButton->SetInteractable(false);
  // Both reels get the same count, duration and curve, but each shuffles its own copy of the list.
  m_LeftScrolling->Play(kScrollingCount, leftBonus, bonuses, m_ScrollingDuration, m_ScrollingCurve,
                        [this] { OnLeftScrollingDone(); });
  m_RightScrolling->Play(kScrollingCount, rightBonus, bonuses, m_ScrollingDuration,
                         m_ScrollingCurve, [this] { OnRightScrollingDone(); });
}

void BonusView::OnLeftChoice() {
  Choose(*m_LeftData);
}

void BonusView::OnRightChoice() {
  Choose(*m_RightData);
}

void BonusView::Choose(const BonusData& bonus) {
  m_LeftButton->SetInteractable(false);
  m_RightButton->SetInteractable(false);
  onBonusPicked.Raise(bonus.name());
}

void BonusView::OnLeftScrollingDone() {
  m_LeftButton->SetInteractable(true);
}

void BonusView::OnRightScrollingDone() {
  m_RightButton->SetInteractable(true);
}

}  // namespace game
