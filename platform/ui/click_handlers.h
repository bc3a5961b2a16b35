#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/game_object.h"

namespace engine {

// Operations that buttons may call by name from data. The game registers its button
// handlers once, beside its types: ClickHandlers::Add<MainMenuView>("OnPlayButton",
// &MainMenuView::OnPlayButton). Several types may share a name.
class ClickHandlers {
 public:
  template <class T>
  static void Add(std::string method, void (T::*handler)()) {
    Add(Entry{std::move(method), std::type_index(typeid(T)),
              [](const GameObject& target) -> Component* { return target.GetComponent<T>(); },
              [handler](Component& component) { (static_cast<T&>(component).*handler)(); }});
  }

  // Calls the named operation on the target's first component that has it; false when
  // none has.
  static bool Invoke(const GameObject& target, std::string_view method);
  static bool Has(const GameObject& target, std::string_view method);

 private:
  struct Entry {
    std::string method;
    std::type_index type;
    std::function<Component*(const GameObject&)> find;
    std::function<void(Component&)> call;
  };
  // Registering a type's operation again replaces it.
  static void Add(Entry entry);
  static const Entry* Find(const GameObject& target, std::string_view method,
                           Component** component);
  static std::vector<Entry>& Entries();
};

}  // namespace engine
