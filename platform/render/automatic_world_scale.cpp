/*
 * Gathers frame times in runs of 30 and takes at most one decision per run. A lowering is
 * remembered and judged by the next run's median before any further change is considered. The
 * scale moves only when a run completes.
 */
#include "platform/render/automatic_world_scale.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void AutomaticWorldScale::AddFrame(float seconds, float frameBudget) {
  m_Frames.push_back(seconds);
  if (static_cast<int>(m_Frames.size()) < kFramesJudged)
    return;
  std::nth_element(m_Frames.begin(), m_Frames.begin() + kFramesJudged / 2, m_Frames.end());
  const float median = m_Frames[kFramesJudged / 2];
  m_Frames.clear();
  if (const int from = std::exchange(m_LoweredFrom, 0);
      from > 0 && median > kPayingShare * m_MedianBefore) {
    // The copy up may cost more than a small cut of pixels saves: the lowest scale is tried
    // before giving up.
    if (m_Percent > m_Lowest) {
      m_LoweredFrom = from;
      m_Percent = m_Lowest;
      return;
    }
    m_Lowest = from;
    m_Percent = from;
    return;
  }
  if (median > kLateShare * frameBudget && m_Percent > m_Lowest) {
    // With a 16.7 ms budget and a 25 ms median at 100 percent, fits is about 68.3, which floors to
    // 65.
    const float fits = static_cast<float>(m_Percent) * std::sqrt(kAimShare * frameBudget / median);
    const int stepped = static_cast<int>(std::floor(fits / kStepPercent)) * kStepPercent;
    m_LoweredFrom = m_Percent;
    m_MedianBefore = median;
    m_Percent = std::clamp(stepped, m_Lowest, m_Percent - kStepPercent);
    return;
  }
  const int larger = m_Percent + kStepPercent;
  // Going from 65 to 70 multiplies the time by about 1.16, so the median must lie below about 0.73
  // of the budget.
  const float growth = static_cast<float>(larger) / static_cast<float>(m_Percent);
  if (larger <= kFullWorldScalePercent && median * growth * growth < kRoomShare * frameBudget)
    m_Percent = larger;
}

}  // namespace engine
