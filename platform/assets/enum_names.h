#pragma once

namespace engine {

// Optional names for an enumeration in data files: specialise with
// `static constexpr std::array names{"IDLE", "MOVE"};` (values 0, 1, ...).
template <class E>
struct EnumNames;

template <class T>
concept HasEnumNames = requires {
  EnumNames<T>::names;
};

}  // namespace engine
