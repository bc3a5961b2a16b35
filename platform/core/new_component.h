#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/behaviour.h"

namespace engine {

// A new component of type T; a behaviour learns which per-frame hooks its type overrides.
template <class T>
std::unique_ptr<T> NewComponent() {
  auto component = std::make_unique<T>();
  if constexpr (std::is_base_of_v<Behaviour, T>)
    component->m_Hooks = Behaviour::FrameHooksOf<T>();
  return component;
}

}  // namespace engine
