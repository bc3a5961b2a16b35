#include "packages/custom/custom_types.h"

#include "packages/custom/self_destroy.h"
#include "platform/engine_types.h"

namespace CustomPackages {

void RegisterCustomTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);
  registry.AddComponent<SelfDestroy>("SelfDestroy");
}

}  // namespace CustomPackages
