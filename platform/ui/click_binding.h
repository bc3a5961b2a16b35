#pragma once

#include <string>

#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {

// A click handler named in data: an object and the name of an operation without
// arguments of one of its components ({"m_Target": "#Screens/MainMenu", "m_Method":
// "OnPlayButton"}). The operations are registered with ClickHandlers.
struct ClickBinding {
  Ref<GameObject> m_Target;
  std::string m_Method;

  void Visit(FieldVisitor& v) {
    v.Field("m_Target", m_Target);
    v.Field("m_Method", m_Method);
  }
};

}  // namespace engine
