#include "platform/engine_types.h"

#include "platform/core/transform.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
  registry.AddComponent<Transform>("Transform");
}

}  // namespace engine
