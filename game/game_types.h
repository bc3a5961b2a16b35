#pragma once

#include "platform/assets/type_registry.h"

namespace game {

// Registers every type the game's data can name: the game's, the package's and the engine's.
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace game
