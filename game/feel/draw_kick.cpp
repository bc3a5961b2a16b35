/*
 * Runs a list of timed kicks, at most one per object: Kick adds or rewinds an entry, and Advance
 * moves each on, shows its amount and drops it at fraction 1.
 */
#include "game/feel/draw_kick.h"

#include <algorithm>

namespace game {

void DrawKick::Kick(engine::GameObject* object) {
  if (!object)
    return;
  auto found = std::find_if(m_Kicked.begin(), m_Kicked.end(),
                            [object](const Kicked& kicked) { return kicked.object == object; });
  // Without restarts, a kick at 0.8 goes back to 0.2, which shows the same amount only if the
  // shape is symmetric about 0.5; one still in its first half just runs on.
  if (found == m_Kicked.end()) {
    m_Kicked.push_back({object, 0, {}});
  } else if (m_Restarts) {
    found->fraction = 0;
  } else if (found->fraction > 0.5f) {
    // A swell kicked again on its way down turns back up from where it is, not from rest.
    found->fraction = 1 - found->fraction;
  }
}

void DrawKick::Advance(float seconds) {
  for (Kicked& kicked : m_Kicked) {
    kicked.fraction = std::min(1.0f, kicked.fraction + seconds / m_Seconds);
    // The object may have been destroyed during its kick; its entry is then dropped below without
    // being shown.
    if (kicked.object)
      m_Show(*kicked.object, kicked.renderers, m_Shape(kicked.fraction));
  }
  std::erase_if(m_Kicked,
                [](const Kicked& kicked) { return !kicked.object || kicked.fraction >= 1; });
}

bool DrawKick::IsKicking(const engine::GameObject* object) const {
  return std::any_of(m_Kicked.begin(), m_Kicked.end(),
                     [object](const Kicked& kicked) { return kicked.object == object; });
}

}  // namespace game
