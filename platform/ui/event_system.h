#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/event/event.h"
#include "platform/math/vector2.h"
#include "platform/ui/raycast_result.h"

namespace engine {

class Button;

// Routes the pointer to the interface; one per scene. Every Update it reads the frame's
// pointer down and up: a down presses the button under the topmost hit element, an up
// that lands on that same button clicks it when the button was interactable both at the
// down and at the up. Clicks are raised
// from here, and hit tests are answered from the current state when asked, so the order
// of this Update among the game's does not matter. Game time plays no part: the
// interface works while timeScale is 0.
//
// Only screen canvases take hits. An element is hit when its Graphic is active, enabled
// and a raycast target, every canvas group above it blocks raycasts, and the point lies
// in its screen rectangle and inside every RectClip above it. Topmost is drawn last: the
// hits come in the reverse of the interface walk that the renderer draws by.
class EventSystem : public Behaviour {
 public:
  // The event system of the running scene; null when it has none.
  static EventSystem* current();
  // Every tap that lands on a button, just before the button acts; `accepted` is false
  // when the button is not interactable, so that a refused tap still gets an answer.
  static inline Event<Button* /*button*/, bool /*accepted*/> onButtonTapped;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Hits at a screen point (pixels, origin bottom-left), topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  // Whether the pointer is over an element that takes hits; the touch input ignores
  // presses there.
  bool IsPointerOverGameObject() const;
  // The button that got the current press, if it is still held and exists.
  Button* pressedButton() const { return m_Pressed.get(); }

 private:
  Button* ButtonAt(Vector2 screenPoint) const;

  Ref<Button> m_Pressed;
  bool m_PressedWhileUsable = false;
};

}  // namespace engine
