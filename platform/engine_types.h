#pragma once

#include "platform/assets/type_registry.h"

namespace engine {

// Registers every component and asset type of the engine with `registry`.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
