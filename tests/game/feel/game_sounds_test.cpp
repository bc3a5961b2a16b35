/*
 * Turns the recipe of each game sound into samples and measures them, so that faults of hearing
 * become numbers a test can check. Effects have to be short, moderate in level and close to zero
 * at both ends, and each pair must differ clearly in at least one measured trait. The music has
 * its own test, because it is judged as a loop: no jump at the seam and no silent stretch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/feel/game_sounds.h"
#include "platform/audio/synthesizer.h"

namespace {

using game::GameSound;

// Samples per second. Synthesis and the conversion back to seconds both use it, so the two have to
// agree.
constexpr float kRate = 44100;

// What an ear tells sounds apart by: length, brightness (zero crossings a second) and
// where in its length the sound is loudest.
struct Character {
  float seconds = 0;
  float crossingsPerSecond = 0;
  float loudestAt = 0;  // fraction of the length
};

Character CharacterOf(const std::vector<float>& samples) {
  Character character;
  character.seconds = static_cast<float>(samples.size()) / kRate;
  int crossings = 0;
  size_t loudest = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0))
      ++crossings;
    // The strict comparison keeps the earliest of several equal peaks.
    if (std::abs(samples[i]) > std::abs(samples[loudest]))
      loudest = i;
  }
  character.crossingsPerSecond = static_cast<float>(crossings) / character.seconds;
  character.loudestAt = static_cast<float>(loudest) / static_cast<float>(samples.size());
  return character;
}

bool Differ(float a, float b, float fraction) {
  return std::abs(a - b) > fraction * std::max(a, b);
}

std::vector<GameSound> Effects() {
  std::vector<GameSound> effects(game::kAllGameSounds.begin(), game::kAllGameSounds.end());
  // Works on a copy of the list. The music is a long loop, so the limits for effects do not suit
  // it.
  std::erase(effects, GameSound::MUSIC);
  return effects;
}

TEST(GameSoundsTest, EveryEffectIsShortFadesInAndOutAndStaysBelowHalfScale) {
  for (GameSound sound : Effects()) {
    SCOPED_TRACE("sound " + std::to_string(static_cast<int>(sound)));
    const engine::SoundRecipe recipe = game::RecipeOf(sound);
    const std::vector<float> samples = engine::Synthesize(recipe, kRate);
    ASSERT_FALSE(samples.empty());
    // The moments that end a level or open the chest may take longer than a hit.
    const bool jingle =
        sound == GameSound::WIN || sound == GameSound::LOSE || sound == GameSound::CHEST_OPEN;
    EXPECT_LE(recipe.seconds(), jingle ? 1.5f : 0.4f);
    float loudest = 0;
    for (float sample : samples)
      loudest = std::max(loudest, std::abs(sample));
    // The lower bound catches a recipe that yields samples but can hardly be heard.
    EXPECT_GT(loudest, 0.15f);
    EXPECT_LE(loudest, 0.5f);
    // A sound that starts or stops far from zero makes an audible click.
    EXPECT_LT(std::abs(samples.front()), 0.02f);
    EXPECT_LT(std::abs(samples.back()), 0.02f);
  }
}

TEST(GameSoundsTest, NoTwoEffectsSoundAlike) {
  const std::vector<GameSound> effects = Effects();
  std::vector<Character> characters;
  for (GameSound sound : effects)
    characters.push_back(CharacterOf(engine::Synthesize(game::RecipeOf(sound), kRate)));
  for (size_t a = 0; a < effects.size(); ++a) {
    // Starting after a compares each pair once and no sound with itself.
    for (size_t b = a + 1; b < effects.size(); ++b) {
      const Character& x = characters[a];
      const Character& y = characters[b];
      // One clear difference is enough. The loudest moment is already a fraction of the length, so
      // it is compared directly and not in proportion.
      EXPECT_TRUE(Differ(x.seconds, y.seconds, 0.15f) ||
                  Differ(x.crossingsPerSecond, y.crossingsPerSecond, 0.15f) ||
                  std::abs(x.loudestAt - y.loudestAt) > 0.15f)
          << "sounds " << static_cast<int>(effects[a]) << " and " << static_cast<int>(effects[b])
          << ": " << x.seconds << " s, " << x.crossingsPerSecond << " crossings/s, loudest at "
          << x.loudestAt << " against " << y.seconds << " s, " << y.crossingsPerSecond << ", "
          << y.loudestAt;
    }
  }
}

TEST(GameSoundsTest, TheMusicIsAQuietSeamlessLoopWithNoGaps) {
  const engine::SoundRecipe music = game::MusicRecipe();
  ASSERT_GT(music.loopSeconds, 8);
  const std::vector<float> samples = engine::Synthesize(music, kRate);
  // When the loop repeats, the first sample follows the last, so these two must nearly meet.
  EXPECT_NEAR(std::abs(samples.back() - samples.front()), 0, 0.02f) << "a click at the seam";
  float loudest = 0;
  for (float sample : samples)
    loudest = std::max(loudest, std::abs(sample));
  EXPECT_LE(loudest, 0.2f);
  // Every quarter second has something in it.
  const auto window = static_cast<size_t>(kRate / 4);
  // Each window has 11025 samples and follows the one before without overlap. A remainder shorter
  // than a window is not measured.
  for (size_t start = 0; start + window <= samples.size(); start += window) {
    float energy = 0;
    for (size_t i = start; i < start + window; ++i)
      energy += samples[i] * samples[i];
    // The root of the mean square reflects the whole window, so one stray peak counts for little.
    EXPECT_GT(std::sqrt(energy / static_cast<float>(window)), 0.01f) << "silent at " << start;
  }
}

}  // namespace
