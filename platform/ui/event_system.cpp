/*
 * Turns pointer downs and ups into button clicks, and answers hit tests by walking the screen
 * canvases afresh each time. A down stores the button it landed on and whether that button was
 * usable; the up that follows compares the button now under the pointer with the stored one.
 * Presses and the public queries all rest on RaycastAll, whose first hit is the topmost.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/interface_walker.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

Ref<EventSystem>& Current() {
  static Ref<EventSystem> current;
  return current;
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
  // Another event system may have taken over since; the older one going away must not clear it.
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
  // The down is handled before the up, so a tap that begins and ends within one frame still
  // clicks.
  if (down) {
    m_Pressed = ButtonAt(point);
    m_PressedWhileUsable = m_Pressed && m_Pressed->IsInteractable();
  }
  if (up) {
    Button* pressed = m_Pressed.get();
    // Forgotten before any handler runs and whatever the outcome: each up ends its press, even one
    // released elsewhere.
    m_Pressed = nullptr;
    if (pressed && ButtonAt(point) == pressed) {
      // A press that began before the button was usable (its screen still coming in, its
      // choice not yet offered) is refused even if the button turned usable meanwhile.
      const bool accepted = m_PressedWhileUsable && pressed->IsInteractable();
      onButtonTapped.Raise(pressed, accepted);
      if (accepted)
        pressed->Click();
    }
  }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<RaycastResult> hits;
  InterfaceWalker::Walk(*scene(), Canvas::RenderMode::SCREEN, [&](const InterfaceItem& item) {
    Graphic* graphic = item.graphic;
    RectTransform* area = graphic->rectTransform();
    if (graphic->enabled() && graphic->raycastTarget() && area && item.blocksRaycasts &&
        (!item.clip || item.clip->Contains(screenPoint)) &&
        area->ScreenRect().Contains(screenPoint))
      hits.push_back({graphic, graphic->gameObject(), item.canvas->sortingOrder(), item.drawIndex});
  });
  // The walk goes bottom to top.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

bool EventSystem::IsPointerOverGameObject() const {
  Vector3 pointer = Input::mousePosition();
  return !RaycastAll({pointer.x, pointer.y}).empty();
}

Button* EventSystem::ButtonAt(Vector2 screenPoint) const {
  std::vector<RaycastResult> hits = RaycastAll(screenPoint);
  // Only the topmost hit counts, so a graphic without a button covers the buttons beneath it. The
  // search climbs from the hit object, which lets a label inside a button press that button.
  return hits.empty() ? nullptr : hits.front().gameObject->GetComponentInParent<Button>();
}

}  // namespace engine
