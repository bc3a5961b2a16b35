#pragma once

#include "platform/event/event.h"
#include "platform/math/vector3.h"

namespace game {

// What a fight tells the level run above it. Static, as it outlives reloads of the game
// scene; listeners leave at teardown.
struct CombatEvents {
  // An enemy, or the last of an enemy group, fell here, worth these coins and gems.
  using RewardDropped = engine::Event<const engine::Vector3& /*position*/, int /*softCurrency*/,
                                      int /*hardCurrency*/>;
  static inline RewardDropped onRewardDropped;
};

}  // namespace game
