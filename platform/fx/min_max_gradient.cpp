/*
 * Picks a colour by mode, using `time` only for Gradient and `random` only for TwoColors and
 * RandomColor.
 */
#include "platform/fx/min_max_gradient.h"

namespace engine {

Color MinMaxGradient::Evaluate(float time, float random) const {
  switch (mode) {
    case Mode::Color:
      return color;
    case Mode::TwoColors:
      return Color::Lerp(colorMin, colorMax, random);
    case Mode::Gradient:
      return gradient.Evaluate(time);
    case Mode::RandomColor:
      return gradient.Evaluate(random);
  }
  return color;
}

}  // namespace engine
