#pragma once

#include "platform/assets/type_registry.h"

namespace game {

// The game-feel components and the sound switch's click operation.
void RegisterFeelTypes(engine::TypeRegistry& registry);

}  // namespace game
