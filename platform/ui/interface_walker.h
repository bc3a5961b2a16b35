#pragma once

#include <functional>
#include <optional>

#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"

namespace engine {

class GameObject;
class Graphic;
class Scene;

// One graphic as the walk reaches it, with what the branches above it add up to.
struct InterfaceItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the root canvas it lies under
  int drawIndex = 0;         // position in the walk; later is drawn on top
  float alpha = 1.0f;        // the enabled canvas groups above, multiplied
  bool blocksRaycasts = true;
  std::optional<Rect> clip;  // screen pixels; screen canvases only
};

// The one order in which the interface is drawn and hit: root canvases of one render mode
// by sorting order (equal orders keep scene creation order), then each canvas depth first,
// an object's own graphics before its children, siblings in order. Inactive branches are
// skipped; disabled graphics are still reported so that callers decide. Screen canvases are
// fitted to the current screen first, so rectangles are current. The visit must not add
// or remove components.
class InterfaceWalker {
 public:
  using Visit = std::function<void(const InterfaceItem&)>;
  static void Walk(const Scene& scene, Canvas::RenderMode mode, const Visit& visit);
};

}  // namespace engine
