/*
 * Checks a button's data-bound click handlers when it wakes and runs them on a click. Both steps
 * go through ClickHandlers, which finds an operation by target object and method name.
 */
#include "platform/ui/button.h"

#include "platform/assets/field_visitor.h"
#include "platform/log/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/click_handlers.h"

namespace engine {

void Button::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Interactable", m_Interactable);
  v.Field("m_TargetGraphic", m_TargetGraphic);
  v.Field("m_OnClick", m_OnClick);
}

// Only logs: a faulty binding stays in the list. The index names the entry, as in m_OnClick/0/ for
// the first.
void Button::Awake() {
  for (size_t i = 0; i < m_OnClick.size(); ++i) {
    const ClickBinding& binding = m_OnClick[i];
    std::string where =
        "Button on \"" + gameObject()->name() + "\": m_OnClick/" + std::to_string(i) + "/";
    if (!binding.m_Target)
      Log::Error(where + "m_Target is empty (expected an object with a \"" + binding.m_Method +
                 "\" operation)");
    else if (!ClickHandlers::Has(*binding.m_Target, binding.m_Method))
      Log::Error(where + "m_Method \"" + binding.m_Method + "\" is not a click operation of any " +
                 "component of \"" + binding.m_Target->name() + "\"");
  }
}

bool Button::IsInteractable() const {
  return m_Interactable && isActiveAndEnabled() &&
         CanvasGroup::IsInteractableInHierarchy(*gameObject());
}

void Button::Click() {
  if (!IsInteractable())
    return;
  // Raised before the bindings are copied, so a code handler can still change which bound ones
  // run. Interactability is not checked again between handlers.
  onClick.Raise();
  // A handler may change the bindings; the click runs the ones it started with.
  std::vector<ClickBinding> bindings = m_OnClick;
  for (const ClickBinding& binding : bindings) {
    if (binding.m_Target)
      ClickHandlers::Invoke(*binding.m_Target, binding.m_Method);
  }
}

}  // namespace engine
