#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_sink.h"
#include "platform/audio/sound_recipe.h"
#include "platform/loop/time.h"

namespace testsupport {

// Takes the place of the sound device and remembers what it was asked to do.
class RecordingAudioSink final : public engine::AudioSink {
 public:
  enum class Call { PLAY, START_MUSIC, STOP_MUSIC, STOP_ALL, PAUSE, RESUME };
  struct Entry {
    Call call;
    int sound;
    float pitch;  // the variant's pitch, for plays
    float time;   // real seconds since the run started
  };

  // Installs a new recorder as the sound service's sink; the service owns it.
  static RecordingAudioSink& Install() {
    auto sink = std::make_unique<RecordingAudioSink>();
    RecordingAudioSink& installed = *sink;
    engine::Audio::SetSink(std::move(sink));
    return installed;
  }

  void Prepare(int sound, const engine::SoundRecipe& recipe,
               const std::vector<float>& pitches) override {
    prepared[sound] = pitches;
    recipes[sound] = recipe;
  }
  void Play(int sound, int variant) override {
    Record(Call::PLAY, sound, prepared.at(sound).at(static_cast<size_t>(variant)));
  }
  void StartMusic(int sound) override { Record(Call::START_MUSIC, sound, 1); }
  void StopMusic() override { Record(Call::STOP_MUSIC, -1, 1); }
  void StopAll() override { Record(Call::STOP_ALL, -1, 1); }
  void SetPaused(bool paused) override { Record(paused ? Call::PAUSE : Call::RESUME, -1, 1); }

  int Count(Call call, int sound) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& entry) {
      return entry.call == call && entry.sound == sound;
    }));
  }
  std::vector<float> PitchesPlayed(int sound) const {
    std::vector<float> pitches;
    for (const Entry& entry : entries) {
      if (entry.call == Call::PLAY && entry.sound == sound)
        pitches.push_back(entry.pitch);
    }
    return pitches;
  }

  std::map<int, std::vector<float>> prepared;
  std::map<int, engine::SoundRecipe> recipes;
  std::vector<Entry> entries;

 private:
  void Record(Call call, int sound, float pitch) {
    entries.push_back({call, sound, pitch, engine::Time::unscaledTime});
  }
};

}  // namespace testsupport
