#pragma once

#include <vector>

#include "platform/audio/sound_recipe.h"

namespace engine {

// Where the game's sounds go: the sound device in a windowed run, a recorder in tests.
// Sounds are numbered by the caller; each is prepared once, before its first play, with
// the pitches it may play at.
class AudioSink {
 public:
  virtual ~AudioSink() = default;

  virtual void Prepare(int sound, const SoundRecipe& recipe, const std::vector<float>& pitches) = 0;
  // `variant` indexes the pitches given to Prepare.
  virtual void Play(int sound, int variant) = 0;
  // Loops the sound (variant 0) until StopMusic; starting music replaces any other.
  virtual void StartMusic(int sound) = 0;
  virtual void StopMusic() = 0;
  // Silences every effect still sounding and the music.
  virtual void StopAll() = 0;
  // Holds everything where it is, or lets it go on.
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
