#pragma once

#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

// For each most-derived class met so far, whether its objects are a T: the answer a
// dynamic_cast gave for the first of them, which is the answer for all of them. Never torn
// down: objects are still looked up while the program's statics are (an asset store emptied
// at exit).
template <class T, class From>
std::vector<std::pair<const std::type_info*, bool>>& KnownDowncasts() {
  static auto& known = *new std::vector<std::pair<const std::type_info*, bool>>;
  return known;
}

// dynamic_cast for lookups that run many times a frame. A dynamic_cast that fails walks the
// object's whole class chain comparing type names; an object of a final class is
// recognised by its exact type alone, and a cast down from a base class gives for every
// object of one class what it gave for the first. The game is one program without shared
// libraries of its own, so each type has exactly one type_info and comparing addresses is
// enough (the library's comparison falls back to comparing names whenever two types
// differ). Objects are looked up on the game's one thread only.
template <class T, class From>
T* ObjectCast(From* object) {
  if constexpr (std::is_final_v<T>) {
    return object && &typeid(*object) == &typeid(T) ? static_cast<T*>(object) : nullptr;
  } else if constexpr (std::is_base_of_v<From, T>) {
    if (!object)
      return nullptr;
    const std::type_info* type = &typeid(*object);
    auto& known = KnownDowncasts<std::remove_cv_t<T>, std::remove_cv_t<From>>();
    for (const auto& [seen, is] : known) {
      if (seen == type)
        return is ? static_cast<T*>(object) : nullptr;
    }
    T* cast = dynamic_cast<T*>(object);
    known.emplace_back(type, cast != nullptr);
    return cast;
  } else {
    return dynamic_cast<T*>(object);
  }
}

}  // namespace engine
