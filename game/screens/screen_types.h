#pragma once

#include "platform/assets/type_registry.h"

namespace game {

// The screens, the phase-to-screen binding, the bonus reels and the click operations of
// their buttons.
void RegisterScreenTypes(engine::TypeRegistry& registry);

}  // namespace game
