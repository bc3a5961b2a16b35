/*
 * Checks the sound service, which decides what may sound, and the synthesizer, which turns a
 * recipe into samples. The service tests register sounds, ask for them and read from a recording
 * sink which calls came through, while the test itself moves the unscaled clock. That clock drives
 * the spacing and overlap of voices, so asking again without advancing it counts as the same
 * moment. The synthesizer tests need no service and inspect the samples directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio/audio.h"
#include "platform/audio/synthesizer.h"
#include "platform/loop/time.h"
#include "support/recording_audio_sink.h"

namespace {

using Call = testsupport::RecordingAudioSink::Call;

// Arbitrary ids; they just have to differ from each other and from the unregistered 99 used below.
constexpr int kBlip = 1;
constexpr int kTune = 2;

engine::SoundRecipe Blip(float seconds) {
  return {.layers = {{.startHz = 880, .endHz = 660, .release = seconds}}, .peak = 0.5f};
}

// A fresh sound service with a recorder for a sink, and a clock the test moves.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    // The old service state goes before the recorder is installed, so sounds and settings of an
    // earlier test cannot reach it.
    engine::Audio::Shutdown();
    sink = &testsupport::RecordingAudioSink::Install();
  }
  void TearDown() override { engine::Audio::Shutdown(); }

  static void Advance(float seconds) { engine::Time::unscaledTime += seconds; }

  // Points to the recorder installed last; a test that replaces the sink has to set this again.
  testsupport::RecordingAudioSink* sink = nullptr;
};

TEST_F(AudioTest, ManyStartsInOneFrameSoundOnceAndNoMoreVoicesThanTheLimitOverlap) {
  engine::Audio::Register(kBlip, Blip(0.2f), {.maxVoices = 3, .minInterval = 0.03f});
  // The clock stands still during these 20 calls, so the minimum interval lets the first through
  // and holds back the rest.
  for (int i = 0; i < 20; ++i)
    engine::Audio::Play(kBlip);
  EXPECT_EQ(sink->Count(Call::PLAY, kBlip), 1);

  // Forty frames at 60 a second, every one asking: the blip (up to 0.21 s at the lowest
  // pitch) never sounds more than three times at once.
  std::vector<float> starts{0};
  for (int frame = 1; frame <= 40; ++frame) {
    Advance(1.0f / 60.0f);
    const int before = sink->Count(Call::PLAY, kBlip);
    engine::Audio::Play(kBlip);
    // Play gives no answer here, so an accepted start is recognised by the recorder's count going
    // up.
    if (sink->Count(Call::PLAY, kBlip) > before)
      starts.push_back(engine::Time::unscaledTime);
  }
  for (float start : starts) {
    const auto overlapping = std::count_if(starts.begin(), starts.end(), [&](float other) {
      // A blip at the highest pitch, 1.05, lasts 0.2 / 1.05, about 0.19 s. Using this shortest
      // length counts starts that must still be sounding, whatever pitch each one got.
      return other <= start && other > start - 0.2f / 1.05f;
    });
    EXPECT_LE(overlapping, 3) << "at " << start;
  }
  // 40 frames are about 0.67 s, room for roughly three rounds of three voices. Six leaves slack
  // but fails if ended voices are not given back.
  EXPECT_GE(starts.size(), 6u) << "the limit must let the sound come back once voices end";
}

TEST_F(AudioTest, EachStartTakesAnotherPitchCloseToTheRecipe) {
  engine::Audio::Register(kBlip, Blip(0.05f),
                          {.maxVoices = 3, .minInterval = 0.0f, .pitchSpread = 0.05f});
  for (int i = 0; i < 60; ++i) {
    engine::Audio::Play(kBlip);
    // 0.1 s is longer than the blip at its lowest pitch (0.05 / 0.95, about 0.053 s), so the voice
    // limit never holds back a start and 60 requests give 60 pitches.
    Advance(0.1f);
  }
  const std::vector<float> pitches = sink->PitchesPlayed(kBlip);
  ASSERT_EQ(pitches.size(), 60u);
  for (size_t i = 1; i < pitches.size(); ++i)
    EXPECT_NE(pitches[i], pitches[i - 1]) << "start " << i << " repeats the pitch before";
  for (float pitch : pitches) {
    EXPECT_GE(pitch, 0.95f - 1e-6f);
    EXPECT_LE(pitch, 1.05f + 1e-6f);
  }
  // Pitches come from a fixed set of variants, so exact float values repeat and can be counted in
  // a set. Sixty starts must have used every variant.
  EXPECT_EQ(std::set<float>(pitches.begin(), pitches.end()).size(),
            static_cast<size_t>(engine::Audio::kPitchVariants));
}

TEST_F(AudioTest, MutedTheSinkHearsNothingAndMusicComesBackWhenUnmuted) {
  engine::Audio::Register(kBlip, Blip(0.1f), {});
  engine::Audio::Register(kTune, {.layers = {{.release = 1}}, .loopSeconds = 2}, {});
  engine::Audio::SetMuted(true);
  // Drops what registering and muting recorded, so that the list below shows just what gets
  // through while muted.
  sink->entries.clear();
  engine::Audio::PlayMusic(kTune);
  for (int i = 0; i < 10; ++i) {
    engine::Audio::Play(kBlip);
    Advance(1);
  }
  EXPECT_TRUE(sink->entries.empty());

  // The music asked for while muted is remembered and starts now. The ten blips are not made up
  // for, as the count of one after the next Play shows.
  engine::Audio::SetMuted(false);
  EXPECT_EQ(sink->Count(Call::START_MUSIC, kTune), 1);
  engine::Audio::PlayMusic(kTune);  // already playing: not started again
  engine::Audio::Play(kBlip);
  EXPECT_EQ(sink->Count(Call::START_MUSIC, kTune), 1);
  EXPECT_EQ(sink->Count(Call::PLAY, kBlip), 1);

  engine::Audio::SetMuted(true);
  // The count is one since the earlier clear, so it belongs to this second muting. The id is -1
  // because the call concerns no single sound.
  EXPECT_EQ(sink->Count(Call::STOP_ALL, -1), 1);
}

TEST_F(AudioTest, ASinkInstalledLaterGetsEverySoundPreparedAndTheWantedMusic) {
  // The sounds are registered with no sink present, so the service has to keep the recipes and
  // hand them over when one arrives.
  engine::Audio::SetSink(nullptr);
  engine::Audio::Register(kBlip, Blip(0.1f), {.pitchSpread = 0.04f});
  engine::Audio::Register(kTune, {.layers = {{.release = 1}}, .loopSeconds = 2},
                          {.pitchSpread = 0});
  engine::Audio::PlayMusic(kTune);
  engine::Audio::Play(kBlip);  // nowhere to go, and no error

  sink = &testsupport::RecordingAudioSink::Install();
  EXPECT_EQ(sink->prepared.at(kBlip).size(), static_cast<size_t>(engine::Audio::kPitchVariants));
  // With a spread of 0 there is nothing to vary, so a single rendering at pitch 1 is prepared
  // instead of the full set of variants.
  EXPECT_EQ(sink->prepared.at(kTune), std::vector<float>{1.0f});
  EXPECT_EQ(sink->Count(Call::START_MUSIC, kTune), 1);
  engine::Audio::Play(99);  // never registered
  EXPECT_EQ(sink->Count(Call::PLAY, 99), 0);
}

TEST(SynthesizerTest, AnEffectEndsInSilenceAtItsPeakAndShortensWithPitch) {
  const engine::SoundRecipe recipe{.layers = {{.waveform = engine::Waveform::SQUARE,
                                               .startHz = 400,
                                               .endHz = 200,
                                               .attack = 0.01f,
                                               .hold = 0.05f,
                                               .release = 0.1f,
                                               .lowpassHz = 3000},
                                              {.waveform = engine::Waveform::NOISE,
                                               .delay = 0.05f,
                                               .release = 0.05f,
                                               .gain = 0.5f}},
                                   .peak = 0.4f};
  const std::vector<float> samples = engine::Synthesize(recipe, 44100);
  // The first layer lasts longest: 0.01 + 0.05 + 0.1 = 0.16 s, or about 7056 samples. The noise
  // ends earlier, at 0.05 + 0.05 = 0.1 s.
  ASSERT_EQ(samples.size(), static_cast<size_t>(std::ceil(0.16f * 44100)));
  float loudest = 0;
  for (float sample : samples)
    loudest = std::max(loudest, std::abs(sample));
  // The peak applies to the mix of both layers, not to each one.
  EXPECT_NEAR(loudest, 0.4f, 1e-5f);
  EXPECT_LT(std::abs(samples.front()), 0.01f);
  EXPECT_LT(std::abs(samples.back()), 0.01f);
  // Holds for the noise layer too, so its random values must start from the same point on each
  // call.
  EXPECT_EQ(engine::Synthesize(recipe, 44100), samples) << "the same recipe, the same sound";
  // A fifth higher: rendered at 2/3 of the rate, played back at the full rate.
  EXPECT_NEAR(static_cast<float>(engine::Synthesize(recipe, 44100 / 1.5f).size()),
              static_cast<float>(samples.size()) / 1.5f, 2);
}

TEST(SynthesizerTest, ALoopIsExactlyItsLengthAndATailPastTheEndWrapsToTheStart) {
  const engine::SoundRecipe loop{
      .layers = {{.delay = 0.9f, .attack = 0.01f, .hold = 0.2f, .release = 0.1f}},
      .peak = 0.2f,
      .loopSeconds = 1};
  // At 1000 samples a second an index is a time in milliseconds. The note runs from 0.9 s to 0.9 +
  // 0.01 + 0.2 + 0.1 = 1.21 s, so its last 0.21 s land at the start of the loop.
  const std::vector<float> samples = engine::Synthesize(loop, 1000);
  ASSERT_EQ(samples.size(), 1000u);
  float start = 0;
  for (int i = 0; i < 200; ++i)
    start = std::max(start, std::abs(samples[static_cast<size_t>(i)]));
  EXPECT_GT(start, 0.1f) << "the note begun at 0.9 s goes on at the loop's start";
  // At 0.5 s the wrapped tail has ended and the note has not begun again, so the sample is exactly
  // zero.
  EXPECT_EQ(samples[500], 0.0f);
}

}  // namespace
