/*
 * Keeps the registered sounds, the wanted music and the muted flag in one static state, and passes
 * to the sink only what should be heard. Registrations and the wanted music are remembered even
 * without a sink, and SetSink replays them on a new one. Play applies the repeat limits here, so a
 * sink sees only starts that passed them.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "platform/loop/time.h"

namespace engine {
namespace {

struct RegisteredSound {
  SoundRecipe recipe;
  SoundLimits limits;
  std::vector<float> pitches;
  std::vector<float> voiceEnds;  // real time at which each sounding voice falls silent
  // Far enough in the past that the first start passes the interval check.
  float lastStart = -1e9f;
  int lastVariant = -1;
};

struct AudioState {
  std::unique_ptr<AudioSink> sink;
  std::map<int, RegisteredSound> sounds;
  // A fixed seed, so the same calls choose the same pitches in every run.
  std::minstd_rand pitchChoice{20240917u};
  int music = -1;  // the music wanted, muted or not; -1: none
  bool muted = false;
};

AudioState& State() {
  static AudioState state;
  return state;
}

// Spreads the variants evenly around 1: a spread of 0.05 gives 0.95, 0.975, 1, 1.025 and 1.05.
// Zero or less gives the one pitch 1.
std::vector<float> PitchesWithin(float spread) {
  if (spread <= 0.0f)
    return {1.0f};
  std::vector<float> pitches;
  for (int i = 0; i < Audio::kPitchVariants; ++i)
    pitches.push_back(1.0f - spread +
                      2.0f * spread * static_cast<float>(i) / (Audio::kPitchVariants - 1));
  return pitches;
}

// Draws from one variant fewer than there are and steps over the last one taken. With 5 variants
// and 2 taken last, the draw is 0 to 3, and 2 and 3 become 3 and 4. A single variant returns
// early, which also avoids a remainder by zero.
int ChooseVariant(RegisteredSound& sound, std::minstd_rand& random) {
  const int count = static_cast<int>(sound.pitches.size());
  if (count == 1)
    return 0;
  int variant = static_cast<int>(random() % static_cast<std::uint32_t>(count - 1));
  if (variant >= sound.lastVariant && sound.lastVariant >= 0)
    ++variant;
  return variant;
}

}  // namespace

void Audio::SetSink(std::unique_ptr<AudioSink> sink) {
  AudioState& state = State();
  state.sink = std::move(sink);
  if (!state.sink)
    return;
  // Sounds are prepared before the music starts, since a sink expects each sound to be prepared
  // before its first play.
  for (auto& [number, sound] : state.sounds)
    state.sink->Prepare(number, sound.recipe, sound.pitches);
  if (state.music >= 0 && !state.muted && state.sounds.contains(state.music))
    state.sink->StartMusic(state.music);
}

AudioSink* Audio::Sink() {
  return State().sink.get();
}

void Audio::Register(int sound, SoundRecipe recipe, SoundLimits limits) {
  AudioState& state = State();
  if (state.sounds.contains(sound))
    return;
  RegisteredSound& added = state.sounds[sound];
  added.recipe = std::move(recipe);
  added.limits = limits;
  added.pitches = PitchesWithin(limits.pitchSpread);
  if (state.sink)
    state.sink->Prepare(sound, added.recipe, added.pitches);
}

bool Audio::IsRegistered(int sound) {
  return State().sounds.contains(sound);
}

void Audio::Play(int number) {
  AudioState& state = State();
  auto found = state.sounds.find(number);
  // Returns before anything is recorded, so a call made while muted uses up neither the interval
  // nor a voice.
  if (state.muted || !state.sink || found == state.sounds.end())
    return;
  RegisteredSound& sound = found->second;
  const float now = Time::unscaledTime;
  // Voices that have ended are dropped first, so that the count below covers only those still
  // sounding.
  std::erase_if(sound.voiceEnds, [now](float end) { return end <= now; });
  if (now - sound.lastStart < sound.limits.minInterval ||
      static_cast<int>(sound.voiceEnds.size()) >= sound.limits.maxVoices)
    return;
  const int variant = ChooseVariant(sound, state.pitchChoice);
  sound.lastStart = now;
  sound.lastVariant = variant;
  // A higher pitch plays faster and ends sooner: one second at pitch 1.05 lasts about 0.95
  // seconds.
  sound.voiceEnds.push_back(now + sound.recipe.seconds() / sound.pitches[variant]);
  state.sink->Play(number, variant);
}

void Audio::PlayMusic(int sound) {
  AudioState& state = State();
  if (state.music == sound)
    return;
  // Remembered even when it cannot start now, so that SetMuted or SetSink can start it later.
  state.music = sound;
  if (state.sink && !state.muted && state.sounds.contains(sound))
    state.sink->StartMusic(sound);
}

void Audio::StopMusic() {
  AudioState& state = State();
  if (state.music < 0)
    return;
  state.music = -1;
  if (state.sink)
    state.sink->StopMusic();
}

void Audio::SetMuted(bool muted) {
  AudioState& state = State();
  if (state.muted == muted)
    return;
  state.muted = muted;
  if (!state.sink)
    return;
  // Muting leaves the wanted music in place, so unmuting starts it again. Effects that were cut
  // off do not come back.
  if (muted)
    state.sink->StopAll();
  else if (state.music >= 0 && state.sounds.contains(state.music))
    state.sink->StartMusic(state.music);
}

bool Audio::IsMuted() {
  return State().muted;
}

void Audio::SetPaused(bool paused) {
  if (AudioSink* sink = State().sink.get())
    sink->SetPaused(paused);
}

void Audio::Shutdown() {
  // Assigning a fresh state also destroys the sink and forgets the wanted music.
  State() = AudioState{};
}

}  // namespace engine
