/*
 * Moves the pointer sideways each frame, after the ordinary updates, to the centre of the first
 * card whose button is interactable. With no such card it stays where it was.
 */
#include "game/economy/tutorial_pointer.h"

#include "game/economy/incremental_button.h"
#include "game/economy/incremental_view.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace game {

void TutorialPointer::LateUpdate() {
  auto* own = GetComponent<engine::RectTransform>();
  const IncrementalView* panel = IncrementalView::Instance();
  if (!own || !panel)
    return;
  for (const auto& card : panel->Buttons()) {
    if (!card || !card->m_Button || !card->m_Button->interactable())
      continue;
    const auto* cardArea = card->GetComponent<engine::RectTransform>();
    const engine::Rect mine = own->ScreenRect();
    const float width = own->sizeDelta().x;
    // The pointer's own width in pixels and in units gives the scale, so both must be above zero.
    if (!cardArea || !(mine.width > 0) || !(width > 0))
      return;
    // Screen pixels to the canvas's own units.
    const float shift = (cardArea->ScreenRect().center().x - mine.center().x) * width / mine.width;
    // A pointer 50 units wide that covers 100 pixels, with the card's centre 60 pixels to its
    // right, moves 30 units.
    engine::Vector2 at = own->anchoredPosition();
    at.x += shift;
    own->SetAnchoredPosition(at);
    return;
  }
}

}  // namespace game
