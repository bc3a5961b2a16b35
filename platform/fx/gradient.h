#pragma once

#include <vector>

#include "platform/assets/field_visitor.h"
#include "platform/math/color.h"

namespace engine {

struct GradientColorKey {
  Color color = Color::white();
  float time = 0.0f;  // [0, 1]

  void Visit(FieldVisitor& v) {
    v.Field("m_Color", color);
    v.Field("m_Time", time);
  }
};

// Colour over [0, 1], linear between keys and held beyond the first and last key.
// Keys may come in any order; no keys reads white.
struct Gradient {
  std::vector<GradientColorKey> colorKeys;

  Color Evaluate(float time) const;

  void Visit(FieldVisitor& v) { v.Field("m_ColorKeys", colorKeys); }
};

}  // namespace engine
