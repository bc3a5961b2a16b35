#pragma once

#include "platform/assets/type_registry.h"

namespace game {

// The upgrade, pickup and counter types, and the click operations their buttons name.
void RegisterEconomyTypes(engine::TypeRegistry& registry);

}  // namespace game
