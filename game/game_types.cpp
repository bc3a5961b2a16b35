#include "game/game_types.h"

#include "packages/custom/custom_types.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
  CustomPackages::RegisterCustomTypes(registry);
}

}  // namespace game
