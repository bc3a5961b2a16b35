/*
 * Keeps the mute choice in the device preferences as 1 or 0 and passes it to the audio service.
 */
#include "game/feel/sound_preference.h"

#include "platform/audio/audio.h"
#include "platform/prefs/preferences.h"

namespace game {

bool SoundPreference::IsMuted() {
  // A key not yet saved reads as 0, so sound starts on.
  return engine::Preferences::GetInt(c_SoundMutedKey, 0) == 1;
}

void SoundPreference::SetMuted(bool muted) {
  engine::Preferences::SetInt(c_SoundMutedKey, muted ? 1 : 0);
  // Reads the value back, so it must follow the save.
  Apply();
}

void SoundPreference::Apply() {
  engine::Audio::SetMuted(IsMuted());
}

}  // namespace game
