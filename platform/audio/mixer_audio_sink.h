#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio_sink.h"

struct Mix_Chunk;

namespace engine {

// The sound device through SDL2_mixer. Each sound is synthesised at start, once per pitch,
// in the device's own format; effects share the mixer's channels, music keeps one of its own.
class MixerAudioSink final : public AudioSink {
 public:
  // Null, after one warning, when the machine has no usable sound device.
  static std::unique_ptr<MixerAudioSink> Open();
  ~MixerAudioSink() override;
  MixerAudioSink(const MixerAudioSink&) = delete;
  MixerAudioSink& operator=(const MixerAudioSink&) = delete;

  void Prepare(int sound, const SoundRecipe& recipe, const std::vector<float>& pitches) override;
  void Play(int sound, int variant) override;
  void StartMusic(int sound) override;
  void StopMusic() override;
  void StopAll() override;
  void SetPaused(bool paused) override;

 private:
  struct Rendering {
    std::vector<unsigned char> bytes;  // the chunk points into these; it does not own them
    Mix_Chunk* chunk = nullptr;
  };

  MixerAudioSink(int frequency, unsigned short format, int channels);
  Rendering Render(const SoundRecipe& recipe, float pitch) const;
  Mix_Chunk* Find(int sound, int variant) const;

  int m_Frequency;
  unsigned short m_Format;
  int m_Channels;
  std::map<int, std::vector<std::unique_ptr<Rendering>>> m_Sounds;
};

}  // namespace engine
