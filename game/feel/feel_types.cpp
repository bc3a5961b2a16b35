/*
 * Ties names to code for two components and one click operation; data that refers to them must use
 * exactly these strings.
 */
#include "game/feel/feel_types.h"

#include "game/feel/game_feel.h"
#include "game/feel/sound_toggle.h"
#include "platform/ui/click_handlers.h"

namespace game {

void RegisterFeelTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<GameFeel>("GameFeel");
  registry.AddComponent<SoundToggle>("SoundToggle");
  engine::ClickHandlers::Add<SoundToggle>("OnSoundButton", &SoundToggle::OnSoundButton);
}

}  // namespace game
