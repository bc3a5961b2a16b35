#pragma once

#include <memory>

#include "platform/audio/audio_sink.h"
#include "platform/audio/sound_recipe.h"

namespace engine {

// How a sound may repeat. Many pickups landing together must not stack into noise: a
// sound starts at most once per `minInterval`, at most `maxVoices` of it sound at once,
// and each start takes one of a few pitches within ±pitchSpread, never the last one taken.
struct SoundLimits {
  int maxVoices = 3;
  float minInterval = 0.03f;  // real seconds
  float pitchSpread = 0.05f;
};

// The game's one sound service. Without a sink (headless runs, a machine without a sound
// device) every call is accepted and nothing sounds. Limits count real time, so sounds
// keep their pace while the game's time scale stands at 0. Pitches come from a generator
// of the service's own: sound never moves the game's shared random sequence.
class Audio {
 public:
  static constexpr int kPitchVariants = 5;

  // Prepares every registered sound on the new sink; music that was wanted starts on it.
  static void SetSink(std::unique_ptr<AudioSink> sink);
  static AudioSink* Sink();
  // Registering a number again keeps the first registration.
  static void Register(int sound, SoundRecipe recipe, SoundLimits limits);
  static bool IsRegistered(int sound);
  // Unknown sounds are ignored.
  static void Play(int sound);
  // Keeps playing music of the same number; another number replaces it.
  static void PlayMusic(int sound);
  static void StopMusic();
  static void SetMuted(bool muted);
  static bool IsMuted();
  // While the game waits (its window minimised or in the background), sound waits too.
  static void SetPaused(bool paused);
  // Drops the sink, the registrations, the voices and the muted flag.
  static void Shutdown();
};

}  // namespace engine
