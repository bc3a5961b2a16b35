#include "platform/engine_types.h"

#include "platform/core/transform.h"
#include "platform/mesh/material.h"
#include "platform/ui/sprite.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
  registry.AddComponent<Transform>("Transform");
  registry.AddAsset<Material>("Material");
  registry.AddAsset<Sprite>("Sprite");
}

}  // namespace engine
