#pragma once

#include <string>

#include "game/base/bonus_data.h"
#include "game/screens/bonus_item.h"
#include "game/screens/bonus_scrolling.h"
#include "platform/ui/text.h"

namespace testsupport {

// The reel position (place in the scroller's own reel) of the bonus an item shows, or -1.
inline int ShownReelPosition(const game::BonusScrolling& reel, int item) {
  const std::string& desc = reel.m_Items.at(item)->m_Desc->text();
  for (size_t i = 0; i < reel.m_Bonuses.size(); ++i) {
    if (reel.m_Bonuses[i]->m_Desc == desc)
      return static_cast<int>(i);
  }
  return -1;
}

// How many item heights a strip has travelled since its spin began, as a player counts them:
// from the bonus its last item shows, frame by frame. A frame must move it less than half the
// reel (the strip starts at reel position 0).
class ReelTravel {
 public:
  explicit ReelTravel(const game::BonusScrolling& reel) : m_Reel(reel) {}

  void Sample() {
    const int n = static_cast<int>(m_Reel.m_Bonuses.size());
    const int shown = ShownReelPosition(m_Reel, static_cast<int>(m_Reel.m_Items.size()) - 1);
    int step = ((shown - m_Shown) % n + n) % n;
    if (2 * step > n)
      step -= n;
    m_Items += step;
    m_Shown = shown;
  }
  int items() const { return m_Items; }

 private:
  const game::BonusScrolling& m_Reel;
  int m_Shown = 0;
  int m_Items = 0;
};

}  // namespace testsupport
