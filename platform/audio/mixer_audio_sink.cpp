/*
 * Plays the game's sounds through SDL_mixer from chunks synthesised ahead of time. Prepare queues
 * a job, which the worker thread or RenderWaitingSound takes up; RenderJob synthesises every pitch
 * and then publishes the chunks in m_Sounds. Play and StartMusic look chunks up there under
 * m_Lock, and music that is not ready yet waits in m_WaitingMusic until its job is done. The slow
 * synthesis runs outside the lock, so the game's calls do not wait for it.
 */
#include "platform/audio/mixer_audio_sink.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/audio/synthesizer.h"
#include "platform/log/log.h"

namespace engine {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kChannels = 24;  // the music's and plenty for the voice limits of every effect
// At 44100 Hz, 1024 frames are about 23 ms of sound per buffer.
constexpr int kBufferFrames = 1024;

// The sound libraries print their own lines while they probe for a device; the player
// gets one line from us instead, so theirs go nowhere while the device opens.
class QuietStandardError {
 public:
  QuietStandardError() : m_Saved(dup(STDERR_FILENO)) {
    const int nowhere = open("/dev/null", O_WRONLY);
    // Standard error is redirected only if a duplicate of it was saved; otherwise the destructor
    // could not bring it back.
    if (m_Saved >= 0 && nowhere >= 0)
      dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0)
      close(nowhere);
  }
  ~QuietStandardError() {
    if (m_Saved < 0)
      return;
    dup2(m_Saved, STDERR_FILENO);
    close(m_Saved);
  }
  // A copy would restore and close the same saved descriptor twice.
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int m_Saved;
};

// Opens the device, or says why not.
std::string OpenDevice() {
  // Lives until this function returns, so standard error is back before Open logs its warning.
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return SDL_GetError();
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    // Copied before the subsystem is shut down, because the library's message buffer may change
    // with later calls. The shutdown balances the successful SDL_InitSubSystem above.
    std::string reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return reason;
  }
  return {};
}

}  // namespace

std::unique_ptr<MixerAudioSink> MixerAudioSink::Open(Synthesis synthesis) {
  if (std::string reason = OpenDevice(); !reason.empty()) {
    Log::Warning("no sound device (" + reason + "); playing silently");
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may run in another format than the one asked for, so rendering uses what it reports
  // here.
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kChannels);
  // Keeps channel 0, the music's, out of the choice when an effect asks for any free channel.
  Mix_ReserveChannels(1);
  return std::unique_ptr<MixerAudioSink>(
      new MixerAudioSink(frequency, format, channels, synthesis));
}

MixerAudioSink::MixerAudioSink(int frequency, unsigned short format, int channels,
                               Synthesis synthesis)
    : m_Frequency(frequency), m_Format(format), m_Channels(channels) {
  // The thread starts in the constructor's body, when the lock, the queue and the other members it
  // uses are already built.
  if (synthesis == Synthesis::OnWorker)
    m_Worker = std::thread(&MixerAudioSink::RenderJobs, this);
}

MixerAudioSink::~MixerAudioSink() {
  {
    // Set under the lock, so the worker cannot miss the wake-up between testing m_Closing and
    // going to sleep.
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Closing = true;
  }
  m_JobAdded.notify_all();
  // The order matters from here on. The worker must be finished before m_Sounds is read without
  // the lock, and the channels must be halted before the chunks they play are freed. Jobs still
  // queued are dropped; one under way is completed first.
  if (m_Worker.joinable())
    m_Worker.join();
  Mix_HaltChannel(-1);
  for (auto& [sound, renderings] : m_Sounds) {
    for (const std::unique_ptr<Rendering>& rendering : renderings)
      Mix_FreeChunk(rendering->chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<MixerAudioSink::Rendering> MixerAudioSink::Render(const SoundRecipe& recipe,
                                                                  float pitch) const {
  // Pitch is made by synthesising at a lower or higher rate and playing at the device's own. At
  // 44100 Hz and pitch 1.05 the sound is computed for 42000 samples a second, so it plays 1.05
  // times as fast and as high.
  const std::vector<float> samples = Synthesize(recipe, static_cast<float>(m_Frequency) / pitch);
  std::vector<Sint16> mono(samples.size());
  std::transform(samples.begin(), samples.end(), mono.begin(), [](float sample) {
    // Clamped first, so that the rounded value fits 16 bits.
    return static_cast<Sint16>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
  });
  SDL_AudioCVT convert;
  // Both rates are the same, so only the sample format and the number of channels change.
  SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, m_Frequency, m_Format,
                    static_cast<Uint8>(m_Channels), m_Frequency);
  const int length = static_cast<int>(mono.size() * sizeof(Sint16));
  auto rendering = std::make_unique<Rendering>();
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the input.
  rendering->bytes.resize(static_cast<std::size_t>(length) *
                          static_cast<std::size_t>(std::max(convert.len_mult, 1)));
  std::memcpy(rendering->bytes.data(), mono.data(), static_cast<std::size_t>(length));
  convert.buf = rendering->bytes.data();
  convert.len = length;
  if (convert.needed)
    SDL_ConvertAudio(&convert);
  // len_cvt holds the final size only after a conversion; without one the input length stands.
  rendering->bytes.resize(static_cast<std::size_t>(convert.needed ? convert.len_cvt : length));
  // The chunk points into `bytes` without copying, so the vector must not be resized after this
  // and must outlive the chunk.
  rendering->chunk =
      Mix_QuickLoad_RAW(rendering->bytes.data(), static_cast<Uint32>(rendering->bytes.size()));
  return rendering;
}

void MixerAudioSink::RenderJobs() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(m_Lock);
      // The predicate covers jobs queued before the wait began as well as spurious wake-ups.
      // Closing wins over jobs still waiting.
      m_JobAdded.wait(lock, [this] { return m_Closing || !m_Jobs.empty(); });
      if (m_Closing)
        return;
      job = std::move(m_Jobs.front());
      m_Jobs.pop_front();
    }
    RenderJob(job);
  }
}

bool MixerAudioSink::RenderWaitingSound() {
  Job job;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Jobs.empty())
      return false;
    job = std::move(m_Jobs.front());
    m_Jobs.pop_front();
  }
  RenderJob(job);
  return true;
}

// All pitches are rendered before the lock is taken, so a sound appears in m_Sounds with its full
// set of variants or not at all.
void MixerAudioSink::RenderJob(const Job& job) {
  std::vector<std::unique_ptr<Rendering>> renderings;
  for (float pitch : job.pitches)
    renderings.push_back(Render(job.recipe, pitch));
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Sounds[job.sound] = std::move(renderings);
  // This music was asked for before it was ready. It starts here under the same lock, so a
  // StopMusic either clears the request first or fades the music after it has started.
  if (m_WaitingMusic == job.sound) {
    m_WaitingMusic = -1;
    Mix_PlayChannel(kMusicChannel, Find(job.sound, 0), -1);
  }
}

void MixerAudioSink::Prepare(int sound, const SoundRecipe& recipe,
                             const std::vector<float>& pitches) {
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Jobs.push_back({sound, recipe, pitches});
  }
  m_JobAdded.notify_one();
}

// Null for a sound that is not rendered yet and for a variant out of range.
Mix_Chunk* MixerAudioSink::Find(int sound, int variant) const {
  auto found = m_Sounds.find(sound);
  if (found == m_Sounds.end() || variant < 0 || variant >= static_cast<int>(found->second.size()))
    return nullptr;
  return found->second[static_cast<std::size_t>(variant)]->chunk;
}

void MixerAudioSink::Play(int sound, int variant) {
  std::lock_guard<std::mutex> lock(m_Lock);
  // Every channel busy: this start is dropped, the sounds already playing matter more.
  if (Mix_Chunk* chunk = Find(sound, variant))
    Mix_PlayChannel(-1, chunk, 0);
}

void MixerAudioSink::StartMusic(int sound) {
  std::lock_guard<std::mutex> lock(m_Lock);
  if (Mix_Chunk* chunk = Find(sound, 0)) {
    m_WaitingMusic = -1;
    Mix_PlayChannel(kMusicChannel, chunk, -1);
  } else {
    // Holds one number, so a later request replaces an earlier one that is still waiting.
    m_WaitingMusic = sound;
  }
}

void MixerAudioSink::StopMusic() {
  std::lock_guard<std::mutex> lock(m_Lock);
  // Without this, music stopped before it was ready would start when its job finished.
  m_WaitingMusic = -1;
  Mix_FadeOutChannel(kMusicChannel, 300);
}

void MixerAudioSink::StopAll() {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_WaitingMusic = -1;
  Mix_HaltChannel(-1);
}

void MixerAudioSink::SetPaused(bool paused) {
  // Takes no lock, since it touches none of the members; -1 means every channel, the music's
  // included.
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace engine
