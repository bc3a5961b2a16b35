#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Multicast callback list. Handlers are identified by (target, member function) so the
// same pair removes what it added. A raise runs the list it started with: handlers
// added or removed while it runs take effect from the next raise.
template <class... Args>
class Event {
 public:
  template <class C>
  void Add(C* target, void (C::*method)(Args...)) {
    Add(Key(target, method), [target, method](Args... args) { (target->*method)(args...); });
  }
  template <class C>
  void Remove(C* target, void (C::*method)(Args...)) {
    Remove(Key(target, method));
  }

  // For handlers that are not member functions: `owner` is the identity to remove by.
  void Add(const void* owner, std::function<void(Args...)> handler) {
    Add(HandlerKey{owner, {}}, std::move(handler));
  }
  void Remove(const void* owner) { Remove(HandlerKey{owner, {}}); }

  void Raise(Args... args) const {
    std::shared_ptr<const List> running = m_Handlers;
    if (!running)
      return;
    for (const Entry& entry : *running)
      entry.handler(args...);
  }

  int Count() const { return m_Handlers ? static_cast<int>(m_Handlers->size()) : 0; }
  void Clear() { m_Handlers.reset(); }

 private:
  struct HandlerKey {
    const void* target;
    std::array<unsigned char, 2 * sizeof(void*)> method;
    bool operator==(const HandlerKey&) const = default;
  };
  struct Entry {
    HandlerKey key;
    std::function<void(Args...)> handler;
  };
  using List = std::vector<Entry>;

  template <class C>
  static HandlerKey Key(C* target, void (C::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(HandlerKey::method));
    HandlerKey key{target, {}};
    std::memcpy(key.method.data(), &method, sizeof(method));
    return key;
  }

  void Add(HandlerKey key, std::function<void(Args...)> handler) {
    Writable().push_back(Entry{key, std::move(handler)});
  }

  // Removes the most recent subscription of that handler, as a list of delegates would.
  void Remove(const HandlerKey& key) {
    if (!m_Handlers)
      return;
    for (auto it = m_Handlers->rbegin(); it != m_Handlers->rend(); ++it) {
      if (it->key == key) {
        const auto index = std::distance(it, m_Handlers->rend()) - 1;
        List& list = Writable();
        list.erase(list.begin() + index);
        if (list.empty())
          m_Handlers.reset();
        return;
      }
    }
  }

  // The list to change: in place, unless a raise is running it and so holds it too; then a
  // copy, so that the raise goes on with the list it started with.
  List& Writable() {
    if (!m_Handlers)
      m_Handlers = std::make_shared<List>();
    else if (m_Handlers.use_count() > 1)
      m_Handlers = std::make_shared<List>(*m_Handlers);
    return *m_Handlers;
  }

  std::shared_ptr<List> m_Handlers;
};

}  // namespace engine
