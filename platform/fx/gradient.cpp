/*
 * Samples a colour gradient by sorting a copy of its keys and blending the two around the
 * requested time.
 */
#include "platform/fx/gradient.h"

#include <algorithm>

namespace engine {

Color Gradient::Evaluate(float time) const {
  if (colorKeys.empty())
    return Color::white();
  std::vector<GradientColorKey> keys = colorKeys;
  std::stable_sort(
      keys.begin(), keys.end(),
      [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
  if (time <= keys.front().time)
    return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      // With keys at 0.2 and 0.6, time 0.3 gives t = 0.1 / 0.4 = 0.25.
      float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
      return Color::Lerp(keys[i - 1].color, keys[i].color, t);
    }
  }
  return keys.back().color;
}

}  // namespace engine
