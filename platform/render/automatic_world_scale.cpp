#include "platform/render/automatic_world_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AutomaticWorldScale::AddFrame(float seconds, float frameBudget) {
  m_Frames.push_back(seconds);
  if (static_cast<int>(m_Frames.size()) < kFramesJudged)
    return;
  std::nth_element(m_Frames.begin(), m_Frames.begin() + kFramesJudged / 2, m_Frames.end());
  const float median = m_Frames[kFramesJudged / 2];
  m_Frames.clear();
  if (median > kLateShare * frameBudget && m_Percent > kLowestWorldScalePercent) {
    const float fits = static_cast<float>(m_Percent) * std::sqrt(kAimShare * frameBudget / median);
    const int stepped = static_cast<int>(std::floor(fits / kStepPercent)) * kStepPercent;
    m_Percent = std::clamp(stepped, kLowestWorldScalePercent, m_Percent - kStepPercent);
    return;
  }
  const int larger = m_Percent + kStepPercent;
  const float growth = static_cast<float>(larger) / static_cast<float>(m_Percent);
  if (larger <= kFullWorldScalePercent && median * growth * growth < kRoomShare * frameBudget)
    m_Percent = larger;
}

}  // namespace engine
