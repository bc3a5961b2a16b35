#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Object;

// Shared by every Ref to one object; cleared when the object is removed. It lives while
// anything holds it, so a Ref outliving its object still reads empty.
struct ObjectHandle {
  Object* target = nullptr;
  std::uint32_t holds = 0;
  ObjectHandle* nextFree = nullptr;
};

// A counted hold on a handle. Every object makes one and most are dropped within a level,
// so handles come from a free list instead of the heap; objects belong to the game thread,
// which is the only one that holds these.
class HandleHold {
 public:
  HandleHold() = default;
  HandleHold(std::nullptr_t) {}
  // A new handle that points at `target`.
  static HandleHold New(Object* target);

  HandleHold(const HandleHold& other) : m_Handle(other.m_Handle) {
    if (m_Handle)
      ++m_Handle->holds;
  }
  HandleHold(HandleHold&& other) noexcept : m_Handle(std::exchange(other.m_Handle, nullptr)) {}
  HandleHold& operator=(HandleHold other) noexcept {
    std::swap(m_Handle, other.m_Handle);
    return *this;
  }
  ~HandleHold() {
    if (m_Handle && --m_Handle->holds == 0)
      Release(m_Handle);
  }

  ObjectHandle* get() const { return m_Handle; }
  ObjectHandle* operator->() const { return m_Handle; }
  explicit operator bool() const { return m_Handle != nullptr; }
  friend bool operator==(const HandleHold& a, const HandleHold& b) {
    return a.m_Handle == b.m_Handle;
  }

 private:
  static void Release(ObjectHandle* handle);

  ObjectHandle* m_Handle = nullptr;
};

}  // namespace engine
