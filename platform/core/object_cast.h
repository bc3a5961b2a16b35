#pragma once

#include <type_traits>
#include <typeinfo>

namespace engine {

// dynamic_cast for lookups that run many times a frame. A dynamic_cast that fails walks the
// object's whole class chain comparing type names; an object of a final class is
// recognised by its exact type alone. The game is one program without shared libraries of
// its own, so each type has exactly one type_info and comparing addresses is enough (the
// library's comparison falls back to comparing names whenever two types differ).
template <class T, class From>
T* ObjectCast(From* object) {
  if constexpr (std::is_final_v<T>) {
    return object && &typeid(*object) == &typeid(T) ? static_cast<T*>(object) : nullptr;
  } else {
    return dynamic_cast<T*>(object);
  }
}

}  // namespace engine
