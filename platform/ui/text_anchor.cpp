/*
 * Works out column and row from the enumerator's value, three to a row from the top, so the
 * enumerators' order must stay: LOWER_LEFT is 6 and gives 0 and 0.
 */
#include "platform/ui/text_anchor.h"

namespace engine {

float HorizontalFraction(TextAnchor anchor) {
  return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}

float VerticalFraction(TextAnchor anchor) {
  return 1.0f - static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace engine
