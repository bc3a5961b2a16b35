#pragma once

#include "platform/assets/type_registry.h"

namespace CustomPackages {

// Registers the package's component and asset types (and the engine's) with `registry`.
void RegisterCustomTypes(engine::TypeRegistry& registry);

}  // namespace CustomPackages
