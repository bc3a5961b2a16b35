#pragma once

namespace game {

// Whether the player has silenced the game's sound and music, kept on the device under a
// key of its own beside the saved progress.
class SoundPreference {
 public:
  static constexpr const char* c_SoundMutedKey = "SoundMuted";

  // True exactly when the key holds 1, as the tutorial flags read.
  static bool IsMuted();
  // Saves the choice and applies it to the sound service at once.
  static void SetMuted(bool muted);
  // Applies the saved choice to the sound service.
  static void Apply();
};

}  // namespace game
