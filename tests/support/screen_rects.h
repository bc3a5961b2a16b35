/*
 * Compares rectangles by their edges and reads an element's rectangle on screen.
 */
#pragma once

#include "platform/core/transform.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"

namespace testsupport {

// Shared edges count as inside, so a rectangle is inside itself.
inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.xMin() >= outer.xMin() && inner.yMin() >= outer.yMin() &&
         inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

// Touching is not overlapping: x from 0 to 10 and from 10 to 20 gives false.
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Where an interface element lies on screen, in pixels.
inline engine::Rect ScreenRectOf(const engine::Transform* transform) {
  // The cast is unchecked: the transform must really be a RectTransform.
  return static_cast<const engine::RectTransform*>(transform)->ScreenRect();
}

}  // namespace testsupport
