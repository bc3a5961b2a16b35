#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

Ref<EventSystem>& Current() {
  static Ref<EventSystem> current;
  return current;
}

// Depth first in drawing order; inactive branches are neither drawn nor hit.
void CollectHits(const Transform& node, Vector2 point, int sortingOrder, int& drawIndex,
                 std::vector<RaycastResult>& hits) {
  GameObject* object = node.gameObject();
  if (!object->activeSelf())
    return;
  for (Graphic* graphic : object->GetComponents<Graphic>()) {
    int index = drawIndex++;
    RectTransform* area = graphic->rectTransform();
    if (graphic->enabled() && graphic->raycastTarget() && area &&
        CanvasGroup::BlocksRaycastsInHierarchy(*object) && area->ScreenRect().Contains(point))
      hits.push_back({graphic, object, sortingOrder, index});
  }
  for (int i = 0; i < node.childCount(); ++i)
    CollectHits(*node.GetChild(i), point, sortingOrder, drawIndex, hits);
}

}  // namespace

EventSystem* EventSystem::current() {
  return Current().get();
}

void EventSystem::Awake() {
  if (EventSystem* other = current(); other && other != this && other->scene() == scene())
    Log::Warning("EventSystem: more than one in scene \"" + scene()->name() + "\"; the one on \"" +
                 gameObject()->name() + "\" takes over");
  Current() = this;
}

void EventSystem::OnDestroy() {
  if (current() == this)
    Current() = nullptr;
}

void EventSystem::Update() {
  bool down = Input::GetMouseButtonDown(0);
  bool up = Input::GetMouseButtonUp(0);
  if (!down && !up)
    return;
  Vector3 pointer = Input::mousePosition();
  Vector2 point{pointer.x, pointer.y};
  if (down)
    m_Pressed = ButtonAt(point);
  if (up) {
    Button* pressed = m_Pressed.get();
    m_Pressed = nullptr;
    if (pressed && ButtonAt(point) == pressed) {
      onButtonTapped.Raise(pressed, pressed->IsInteractable());
      pressed->Click();
    }
  }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<RaycastResult> hits;
  int drawIndex = 0;
  for (Canvas* canvas : scene()->FindObjectsOfType<Canvas>()) {
    if (!canvas->enabled() || canvas->renderMode() != Canvas::RenderMode::SCREEN ||
        !canvas->isRootCanvas())
      continue;
    canvas->FitToScreen();
    CollectHits(*canvas->transform(), screenPoint, canvas->sortingOrder(), drawIndex, hits);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder)
      return a.sortingOrder > b.sortingOrder;
    return a.drawIndex > b.drawIndex;
  });
  return hits;
}

bool EventSystem::IsPointerOverGameObject() const {
  Vector3 pointer = Input::mousePosition();
  return !RaycastAll({pointer.x, pointer.y}).empty();
}

Button* EventSystem::ButtonAt(Vector2 screenPoint) const {
  std::vector<RaycastResult> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front().gameObject->GetComponentInParent<Button>();
}

}  // namespace engine
