#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace CustomPackages {

// A weak hold on the component of an object that implements the receiver interface I:
// it reads as empty once that component is removed.
template <class I>
class ReceiverRef {
 public:
  // The first such component of `owner`; false when it has none.
  bool Find(const engine::GameObject& owner) {
    m_Component = dynamic_cast<engine::Component*>(owner.GetComponent<I>());
    return static_cast<bool>(m_Component);
  }
  I* get() const { return dynamic_cast<I*>(m_Component.get()); }

 private:
  engine::Ref<engine::Component> m_Component;
};

}  // namespace CustomPackages
