#pragma once

#include "platform/core/behaviour.h"

namespace game {

// Shows the upgrade panel as soon as its scene starts, to try the panel out on its own.
class Demo_Incrementals : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace game
