#include "packages/custom/custom_types.h"

#include "platform/engine_types.h"

namespace CustomPackages {

void RegisterCustomTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);
}

}  // namespace CustomPackages
