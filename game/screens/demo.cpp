/*
 * Spins one reel to a randomly drawn bonus on each press. The start button is disabled for the
 * spin and enabled again by the reel's end callback.
 */
#include "game/screens/demo.h"

#include "game/screens/bonus_scrolling.h"
#include "platform/assets/field_visitor.h"
#include "platform/log/log.h"
#include "platform/math/random.h"

namespace game {

void Demo::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_StartButton", m_StartButton);
  v.Field("m_Scrolling", m_Scrolling);
  v.Field("m_Bonuses", m_Bonuses);
  v.Field("m_ScrollingCount", m_ScrollingCount);
  v.Field("m_ScrollingDuration", m_ScrollingDuration);
  v.Field("m_ScrollingCurve", m_ScrollingCurve);
}

void Demo::OnLaunchButton() {
  // Tested before the button is disabled, so a press without bonuses leaves it usable.
  if (m_Bonuses.empty()) {
    engine::Log::Error("Demo on \"" + gameObject()->name() + "\": m_Bonuses is empty");
    return;
  }
  m_StartButton->SetInteractable(false);
  // The list size is passed as the upper bound, so the index relies on Range leaving that bound
  // out.
  BonusData* picked = m_Bonuses[engine::Random::Range(0, static_cast<int>(m_Bonuses.size()))].get();
  engine::Log::Error("Selected bonus : " + picked->name());
  m_Scrolling->Play(m_ScrollingCount, picked, m_Bonuses, m_ScrollingDuration, m_ScrollingCurve,
                    [this] { OnScrollingEnded(); });
}

void Demo::OnScrollingEnded() {
  m_StartButton->SetInteractable(true);
}

}  // namespace game
