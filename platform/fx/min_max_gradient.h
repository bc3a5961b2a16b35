#pragma once

#include <array>

#include "platform/assets/field_visitor.h"
#include "platform/fx/gradient.h"
#include "platform/math/color.h"

namespace engine {

// A colour setting that is a constant, a random blend of two colours, a gradient sampled
// at a time, or a random point of a gradient.
struct MinMaxGradient {
  enum class Mode { Color, TwoColors, Gradient, RandomColor };

  Mode mode = Mode::Color;
  Color color = Color::white();
  Color colorMin = Color::white();
  Color colorMax = Color::white();
  Gradient gradient;

  MinMaxGradient() = default;
  MinMaxGradient(Color constant) : color(constant) {}
  MinMaxGradient(Color min, Color max) : mode(Mode::TwoColors), colorMin(min), colorMax(max) {}

  // `time` places a Gradient sample in [0, 1]; `random` in [0, 1] picks for the random modes.
  Color Evaluate(float time, float random) const;

  void Visit(FieldVisitor& v) {
    v.Field("m_Mode", mode);
    v.Field("m_Color", color);
    v.Field("m_ColorMin", colorMin);
    v.Field("m_ColorMax", colorMax);
    v.Field("m_Gradient", gradient);
  }
};

template <>
struct EnumNames<MinMaxGradient::Mode> {
  static constexpr std::array names{"Color", "TwoColors", "Gradient", "RandomColor"};
};

}  // namespace engine
