#pragma once

#include "platform/core/behaviour.h"

namespace game {

// A tutorial's pointer, kept over the first upgrade card the player can buy: that is the
// card the tutorial asks for, and a pointer between cards points at none.
class TutorialPointer : public engine::Behaviour {
 public:
  void LateUpdate() override;
};

}  // namespace game
