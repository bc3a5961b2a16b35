#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/feel/game_sound.h"
#include "game/feel/sound_preference.h"
#include "platform/audio/audio.h"
#include "platform/audio/synthesizer.h"
#include "platform/prefs/preferences.h"
#include "support/first_level_run.h"
#include "support/recording_audio_sink.h"
#include "support/scene_fixture.h"

namespace {

using Call = testsupport::RecordingAudioSink::Call;
using game::GameSound;

// Plays the first level from a fresh save with the built-in player, every sound going to
// a recorder; `muted` is the saved sound switch found at start.
testsupport::RecordingAudioSink HearFirstLevel(bool muted) {
  testsupport::TempDir save;
  if (muted) {
    engine::Preferences::Open(save.File("prefs.sqlite"));
    engine::Preferences::SetInt(game::SoundPreference::c_SoundMutedKey, 1);
    engine::Preferences::Close();
  }
  testsupport::RecordingAudioSink* sink = nullptr;
  testsupport::RecordingAudioSink heard;
  // A seed whose fight has an arrow land: where the dino fells the lone enemy first, none does.
  testsupport::PlayFirstLevel(
      save, 5, [&] { sink = &testsupport::RecordingAudioSink::Install(); }, [] {},
      [&] { heard = *sink; });
  return heard;
}

// What the device would have played: every start mixed in at its real time, the music
// looping from its start to its stop, as the mixer sums its channels.
std::vector<float> Mix(const testsupport::RecordingAudioSink& heard, float rate) {
  std::vector<float> mix;
  auto add = [&](const std::vector<float>& samples, float at, size_t until) {
    const auto first = static_cast<size_t>(at * rate);
    mix.resize(std::max(mix.size(), std::min(first + samples.size(), until)));
    for (size_t i = 0; i < samples.size() && first + i < until; ++i)
      mix[first + i] += samples[i];
  };
  for (size_t e = 0; e < heard.entries.size(); ++e) {
    const auto& entry = heard.entries[e];
    if (entry.call == Call::PLAY) {
      add(engine::Synthesize(heard.recipes.at(entry.sound), rate / entry.pitch), entry.time,
          SIZE_MAX);
    } else if (entry.call == Call::START_MUSIC) {
      float stop = entry.time + 600;
      for (size_t later = e + 1; later < heard.entries.size(); ++later) {
        if (heard.entries[later].call != Call::PLAY) {
          stop = heard.entries[later].time;
          break;
        }
      }
      const std::vector<float> loop = engine::Synthesize(heard.recipes.at(entry.sound), rate);
      for (float at = entry.time; at < stop; at += static_cast<float>(loop.size()) / rate)
        add(loop, at, static_cast<size_t>(stop * rate));
    }
  }
  return mix;
}

TEST(SoundInPlayTest, AWholeLevelSoundsEachOfItsMomentsAndNothingWhenMuted) {
  const testsupport::RecordingAudioSink heard = HearFirstLevel(false);
  ASSERT_EQ(heard.prepared.size(), game::kAllGameSounds.size());
  EXPECT_EQ(heard.Count(Call::START_MUSIC, static_cast<int>(GameSound::MUSIC)), 1);
  EXPECT_EQ(heard.Count(Call::STOP_MUSIC, -1), 1) << "the music gives way to the result";
  // The first level, won from a fresh save: the gem tutorial's purchase, the coin
  // tutorial's, a fight of both kinds, pickups, the chest and the bonus reels.
  for (GameSound sound :
       {GameSound::BUTTON_TAP, GameSound::PURCHASE, GameSound::UNIT_SPAWN, GameSound::CLOSE_HIT,
        GameSound::ARROW_RELEASE, GameSound::ARROW_HIT, GameSound::UNIT_DEATH,
        GameSound::COIN_ARRIVE, GameSound::GEM_ARRIVE, GameSound::CHEST_OPEN, GameSound::REEL_TICK,
        GameSound::REEL_STOP, GameSound::WIN})
    EXPECT_GT(heard.Count(Call::PLAY, static_cast<int>(sound)), 0)
        << "sound " << static_cast<int>(sound) << " never played";
  EXPECT_EQ(heard.Count(Call::PLAY, static_cast<int>(GameSound::LOSE)), 0);

  // Played at the game's own pace the level never clips: the voice limits keep a volley of
  // hits and a shower of pickups from stacking up.
  const std::vector<float> mix = Mix(heard, 22050);
  float loudest = 0;
  for (float sample : mix)
    loudest = std::max(loudest, std::abs(sample));
  EXPECT_LT(loudest, 1.0f) << "the mix clips";

  const testsupport::RecordingAudioSink muted = HearFirstLevel(true);
  EXPECT_EQ(muted.prepared.size(), game::kAllGameSounds.size());
  for (const auto& entry : muted.entries)
    EXPECT_TRUE(entry.call == Call::STOP_ALL || entry.call == Call::STOP_MUSIC)
        << "sound " << entry.sound << " was asked to play while muted";
}

}  // namespace
