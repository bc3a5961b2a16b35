#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/event/event.h"
#include "platform/ui/click_binding.h"
#include "platform/ui/graphic.h"

namespace engine {

// A tappable element. The event system raises onClick when the pointer goes down and
// up on it while it is interactable: its own flag, enabled and active, and every canvas
// group above it interactable. Handlers bound in data (m_OnClick) run after those added
// to onClick in code, in the order listed. m_TargetGraphic is what the renderer tints to
// show the state.
class Button final : public Behaviour {
 public:
  bool m_Interactable = true;
  Ref<Graphic> m_TargetGraphic;
  std::vector<ClickBinding> m_OnClick;

  Event<> onClick;

  void Visit(FieldVisitor& v) override;
  // Reports bindings whose target or operation cannot be found.
  void Awake() override;

  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool interactable) { m_Interactable = interactable; }
  Graphic* targetGraphic() const { return m_TargetGraphic.get(); }
  // Own flag and every canvas group above.
  bool IsInteractable() const;

  // Raises onClick, then calls the bound handlers. The event system calls it; tests and
  // tools may too. Does nothing when not interactable.
  void Click();
};

}  // namespace engine
