#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/audio_sink.h"

struct Mix_Chunk;

namespace engine {

// The sound device through SDL2_mixer. Each sound is synthesised once per pitch, in the
// device's own format, away from the first frame so that it does not wait: by a thread of
// its own, or (where there are no threads, as in a browser) one sound per call of
// RenderWaitingSound between frames. A sound asked for before it is ready is skipped,
// music starts once it is ready. Effects share the mixer's channels, music keeps one of
// its own.
class MixerAudioSink final : public AudioSink {
 public:
  enum class Synthesis { OnWorker, BetweenFrames };

  // Null, after one warning, when the machine has no usable sound device.
  static std::unique_ptr<MixerAudioSink> Open(Synthesis synthesis = Synthesis::OnWorker);
  // Synthesises the oldest sound still waiting; false when none waits. For a sink opened
  // with Synthesis::BetweenFrames.
  bool RenderWaitingSound();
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
  struct Job {
    int sound;
    SoundRecipe recipe;
    std::vector<float> pitches;
  };

  MixerAudioSink(int frequency, unsigned short format, int channels, Synthesis synthesis);
  std::unique_ptr<Rendering> Render(const SoundRecipe& recipe, float pitch) const;
  void RenderJobs();
  void RenderJob(const Job& job);
  // With m_Lock held.
  Mix_Chunk* Find(int sound, int variant) const;

  const int m_Frequency;
  const unsigned short m_Format;
  const int m_Channels;
  std::mutex m_Lock;  // guards everything below but the worker
  std::condition_variable m_JobAdded;
  std::deque<Job> m_Jobs;
  bool m_Closing = false;
  int m_WaitingMusic = -1;  // asked for before it was ready
  std::map<int, std::vector<std::unique_ptr<Rendering>>> m_Sounds;
  std::thread m_Worker;
};

}  // namespace engine
