#pragma once

#include "platform/math/vector2.h"

namespace engine {

// An axis-aligned rectangle: (x, y) is its bottom-left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so that a tap on the border of a button still counts.
  bool Contains(Vector2 point) const {
    return point.x >= x && point.x <= xMax() && point.y >= y && point.y <= yMax();
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
