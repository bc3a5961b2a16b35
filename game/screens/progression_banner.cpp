/*
 * Brings a canvas group to full alpha when the progression screen is shown, then fades it by the
 * clock. Update works the alpha out from the recorded start time, so another showing simply
 * restarts the hold and fade.
 */
#include "game/screens/progression_banner.h"

#include "game/screens/progression_view.h"
#include "platform/assets/field_visitor.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"

namespace game {

void ProgressionBanner::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Group", m_Group);
  v.Field("m_HoldDuration", m_HoldDuration);
  v.Field("m_FadeDuration", m_FadeDuration);
}

void ProgressionBanner::Awake() {
  ProgressionView::OnShow.Add(this, &ProgressionBanner::OnScreenShown);
}

void ProgressionBanner::OnDestroy() {
  ProgressionView::OnShow.Remove(this, &ProgressionBanner::OnScreenShown);
}

void ProgressionBanner::OnScreenShown() {
  m_ShownAt = engine::Time::time;
  if (m_Group)
    m_Group->SetAlpha(1);
}

void ProgressionBanner::Update() {
  if (!m_Group)
    return;
  const float past = engine::Time::time - m_ShownAt - m_HoldDuration;
  if (past <= 0)
    return;
  // With a fade of 0.5, 0.1 past the hold gives 1 - 0.2 = 0.8.
  m_Group->SetAlpha(m_FadeDuration > 0 ? 1 - engine::Mathf::Clamp01(past / m_FadeDuration) : 0);
}

}  // namespace game
