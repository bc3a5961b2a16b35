/*
 * Reports the graphics of the chosen canvases in drawing order, carrying alpha, hit blocking and
 * clip down the tree instead of climbing for each graphic. Walk picks and sorts the canvases and
 * runs one BranchWalk for each; they share one draw index, so the numbers keep rising from canvas
 * to canvas. The Branch is passed by value, so what an object adds reaches its own subtree and not
 * its siblings.
 */
#include "platform/ui/interface_walker.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_clip.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

struct Branch {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  std::optional<Rect> clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin());
  float y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax());
  float y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet get size 0 instead of a negative one: 0..10 and 20..30 give x0 =
  // 20, x1 = 10, width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class BranchWalk {
 public:
  BranchWalk(Canvas& canvas, int& drawIndex, const InterfaceWalker::Visit& visit)
      : m_Canvas(canvas), m_DrawIndex(drawIndex), m_Visit(visit) {}

  void Node(const Transform& node, Branch branch) {
    GameObject* object = node.gameObject();
    if (!object->activeSelf())
      return;
    // Groups are read before the graphics are reported, so a group also fades its own object.
    object->ForEachComponent<CanvasGroup>([&branch](const CanvasGroup* group) {
      if (!group->enabled())
        return;
      branch.alpha *= group->alpha();
      branch.blocksRaycasts = branch.blocksRaycasts && group->blocksRaycasts();
    });
    object->ForEachComponent<Graphic>([&](Graphic* graphic) {
      m_Visit(
          {graphic, &m_Canvas, m_DrawIndex++, branch.alpha, branch.blocksRaycasts, branch.clip});
    });
    // The clip is narrowed after the object's own graphics were reported, so it cuts the children
    // only.
    if (m_Canvas.renderMode() == Canvas::RenderMode::SCREEN) {
      const RectClip* clip = object->GetComponent<RectClip>();
      const auto* area = dynamic_cast<const RectTransform*>(&node);
      if (clip && clip->enabled() && area) {
        Rect own = area->ScreenRect();
        branch.clip = branch.clip ? Intersect(*branch.clip, own) : own;
      }
    }
    for (int i = 0; i < node.childCount(); ++i)
      Node(*node.GetChild(i), branch);
  }

 private:
  Canvas& m_Canvas;
  int& m_DrawIndex;
  const InterfaceWalker::Visit& m_Visit;
};

// Groups above the canvas itself still count.
Branch Above(const Canvas& canvas) {
  const Transform* parent = canvas.transform()->parent();
  if (!parent)
    return {};
  const GameObject& object = *parent->gameObject();
  // Starts at the parent because Node adds the canvas's own groups; starting at the canvas would
  // count them twice.
  return {CanvasGroup::EffectiveAlpha(object), CanvasGroup::BlocksRaycastsInHierarchy(object), {}};
}

}  // namespace

void InterfaceWalker::Walk(const Scene& scene, Canvas::RenderMode mode, const Visit& visit) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
    // Nested canvases are left out here since the walk of their root passes through them; listing
    // them would report their graphics twice.
    if (canvas->enabled() && canvas->renderMode() == mode && canvas->isRootCanvas())
      canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
  int drawIndex = 0;
  for (Canvas* canvas : canvases) {
    if (mode == Canvas::RenderMode::SCREEN)
      canvas->FitToScreen();
    BranchWalk(*canvas, drawIndex, visit).Node(*canvas->transform(), Above(*canvas));
  }
}

}  // namespace engine
