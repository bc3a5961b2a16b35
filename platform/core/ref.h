#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/core/object.h"

namespace engine {

// Weak handle to an object the scene or the asset store owns. It reads as empty once the
// object has been removed, which is how game code asks "does it still exist".
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object)
      m_Handle = static_cast<const Object*>(object)->Handle();
  }
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (!m_Handle || !m_Handle->target)
      return nullptr;
    return static_cast<T*>(m_Handle->target);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  HandleHold m_Handle;
};

}  // namespace engine
