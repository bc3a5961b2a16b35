/*
 * Describes each game sound as layers of synthesised tone and noise, with limits on how it may
 * repeat, and hands both to the audio service. RegisterGameSounds walks the enumeration, asks
 * RecipeOf and LimitsOf for each number not yet registered, and passes the results on. After that
 * PlaySound sends just the number, so registration has to come first. Short effects are written
 * out in RecipeOf, while the chest, win and lose tunes are built by helpers that place notes one
 * after another. Times within a layer are in seconds and pitches in hertz.
 */
#include "game/feel/game_sounds.h"

#include <cmath>

namespace game {
namespace {

using engine::ToneLayer;
using engine::Waveform;

constexpr Waveform SINE = Waveform::SINE;
constexpr Waveform TRIANGLE = Waveform::TRIANGLE;
constexpr Waveform SQUARE = Waveform::SQUARE;
constexpr Waveform SAW = Waveform::SAW;
constexpr Waveform NOISE = Waveform::NOISE;

// Leaves the recipe's other fields at their defaults, loopSeconds among them, which the music sets
// for itself. The layers are taken by value and moved, so a caller can hand its vector over
// without a copy.
engine::SoundRecipe Effect(float peak, std::vector<ToneLayer> layers) {
  return engine::SoundRecipe{.layers = std::move(layers), .peak = peak};
}

// A short run of notes shaped alike, each starting `step` after the one before.
void AddRun(std::vector<ToneLayer>& layers, std::initializer_list<int> notes, float step,
            ToneLayer shape) {
  // `shape` is this function's own copy, so its delay can serve as the running clock: the first
  // note starts at the delay passed in. AtNote fills in the pitch, so callers leave startHz and
  // endHz out.
  for (int note : notes) {
    layers.push_back(AtNote(note, shape));
    shape.delay += step;
  }
}

// A low creak sliding down, then a rising G major chord. The creak's attack and hold end at 0.13,
// so the first note at 0.15 enters while it fades; the others follow at 0.21, 0.27 and 0.33.
engine::SoundRecipe Chest() {
  std::vector<ToneLayer> layers{{.waveform = SAW,
                                 .startHz = 110,
                                 .endHz = 80,
                                 .attack = 0.03f,
                                 .hold = 0.1f,
                                 .release = 0.15f,
                                 .gain = 0.6f,
                                 .lowpassHz = 700}};
  AddRun(layers, {79, 83, 86, 91}, 0.06f,
         {.waveform = SINE, .delay = 0.15f, .release = 0.3f, .gain = 0.7f});
  return Effect(0.45f, std::move(layers));
}

// Three climbing notes, C, E and G, at 0, 0.11 and 0.22, resolve into a held C with a quieter E
// above it.
engine::SoundRecipe Win() {
  std::vector<ToneLayer> layers;
  AddRun(layers, {72, 76, 79}, 0.11f,
         {.waveform = TRIANGLE, .hold = 0.05f, .release = 0.2f, .gain = 0.8f});
  // The 0.33 is three steps of 0.11, the next beat after the run. Change it here and in the layer
  // below whenever the run's step or number of notes changes.
  layers.push_back(AtNote(
      84,
      {.waveform = TRIANGLE, .delay = 0.33f, .attack = 0.003f, .hold = 0.25f, .release = 0.45f}));
  layers.push_back(AtNote(88, {.waveform = SINE,
                               .delay = 0.33f,
                               .attack = 0.003f,
                               .hold = 0.25f,
                               .release = 0.45f,
                               .gain = 0.4f}));
  return Effect(0.45f, std::move(layers));
}

// Three notes fall by a semitone each, at 0, 0.2 and 0.4, and lead into a long final note that
// sags in pitch.
engine::SoundRecipe Lose() {
  std::vector<ToneLayer> layers;
  AddRun(layers, {67, 66, 65}, 0.2f,
         {.waveform = TRIANGLE, .hold = 0.08f, .release = 0.15f, .gain = 0.8f, .lowpassHz = 2500});
  // Starts at 0.6, three steps of 0.2, so it follows the run in time. Unlike the run's notes it
  // slides, from note 64 down to 62, which is why it does not go through AtNote.
  layers.push_back({.waveform = TRIANGLE,
                    .startHz = NoteHz(64),
                    .endHz = NoteHz(62),
                    .delay = 0.6f,
                    .attack = 0.003f,
                    .hold = 0.3f,
                    .release = 0.5f,
                    .gain = 0.9f,
                    .lowpassHz = 2500});
  // The same slide twelve notes, or one octave, lower; its timing must match the layer above for
  // the two to sound as one.
  layers.push_back({.waveform = SINE,
                    .startHz = NoteHz(52),
                    .endHz = NoteHz(50),
                    .delay = 0.6f,
                    .attack = 0.003f,
                    .hold = 0.3f,
                    .release = 0.5f,
                    .gain = 0.5f});
  return Effect(0.4f, std::move(layers));
}

}  // namespace

// Twelve notes double the pitch: 81 gives 880 Hz, and 60 gives 440 times 2 to the power of -0.75,
// about 261.6 Hz. The cast comes before the division, which would otherwise drop the fraction.
float NoteHz(int midi) {
  return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

// Overwrites both ends of the slide, so any pitch already in `layer` is lost; the timing, gain and
// filter are kept.
engine::ToneLayer AtNote(int midi, engine::ToneLayer layer) {
  layer.startHz = NoteHz(midi);
  layer.endHz = layer.startHz;
  return layer;
}

// Names each enumerator and has no default, so a compiler that warns about unhandled cases can
// point out a new sound without a recipe.
engine::SoundRecipe RecipeOf(GameSound sound) {
  switch (sound) {
    case GameSound::BUTTON_TAP:
      return Effect(
          0.35f,
          {{.waveform = SINE, .startHz = 1100, .endHz = 800, .attack = 0.002f, .release = 0.05f},
           {.waveform = NOISE,
            .attack = 0.001f,
            .release = 0.015f,
            .gain = 0.3f,
            .lowpassHz = 3000}});
    case GameSound::PURCHASE:
      // The second note, a fourth higher, enters at 0.06 just before the first has faded at 0.073.
      // The sine starts with it an octave above to add sparkle.
      return Effect(
          0.35f,
          {{.waveform = TRIANGLE, .startHz = 784, .endHz = 784, .attack = 0.003f, .release = 0.07f},
           {.waveform = TRIANGLE,
            .startHz = 1047,
            .endHz = 1047,
            .delay = 0.06f,
            .attack = 0.003f,
            .release = 0.16f},
           {.waveform = SINE,
            .startHz = 2093,
            .endHz = 2093,
            .delay = 0.06f,
            .attack = 0.003f,
            .release = 0.12f,
            .gain = 0.25f}});
    case GameSound::REFUSED_TAP:
      // Two falling buzzes, the second slightly lower. The first is over at 0.103, so starting the
      // second at 0.11 keeps them apart.
      return Effect(0.35f, {{.waveform = SQUARE,
                             .startHz = 200,
                             .endHz = 170,
                             .attack = 0.003f,
                             .hold = 0.02f,
                             .release = 0.08f,
                             .lowpassHz = 1200},
                            {.waveform = SQUARE,
                             .startHz = 190,
                             .endHz = 160,
                             .delay = 0.11f,
                             .attack = 0.003f,
                             .hold = 0.02f,
                             .release = 0.08f,
                             .lowpassHz = 1200}});
    case GameSound::UNIT_SPAWN:
      // The body sweeps up to three times its starting pitch, and a ping at 0.12 lands while it
      // fades.
      return Effect(
          0.3f,
          {{.waveform = TRIANGLE,
            .startHz = 260,
            .endHz = 780,
            .attack = 0.01f,
            .hold = 0.05f,
            .release = 0.15f},
           {.waveform = NOISE, .attack = 0.02f, .release = 0.12f, .gain = 0.25f, .lowpassHz = 2500},
           {.waveform = SINE,
            .startHz = 1040,
            .endHz = 1040,
            .delay = 0.12f,
            .attack = 0.003f,
            .release = 0.12f,
            .gain = 0.4f}});
    case GameSound::MERGE:
      // Both sines climb one octave over the same time, so they stay a fifth apart all the way.
      // The late triangle sits an octave above where the first one ends.
      return Effect(0.35f, {{.waveform = SINE,
                             .startHz = 392,
                             .endHz = 784,
                             .attack = 0.01f,
                             .hold = 0.08f,
                             .release = 0.2f},
                            {.waveform = SINE,
                             .startHz = 587,
                             .endHz = 1175,
                             .attack = 0.01f,
                             .hold = 0.08f,
                             .release = 0.2f,
                             .gain = 0.6f},
                            {.waveform = TRIANGLE,
                             .startHz = 1568,
                             .endHz = 1568,
                             .delay = 0.16f,
                             .attack = 0.003f,
                             .release = 0.22f,
                             .gain = 0.4f}});
    case GameSound::CLOSE_HIT:
      // A burst of noise for the contact and a sine dropping from 180 to 60 Hz for the weight. Its
      // peak is the highest of all the recipes.
      return Effect(
          0.5f,
          {{.waveform = NOISE, .attack = 0.001f, .release = 0.06f, .gain = 0.8f, .lowpassHz = 1800},
           {.waveform = SINE, .startHz = 180, .endHz = 60, .attack = 0.001f, .release = 0.12f}});
    case GameSound::ARROW_RELEASE:
      // The noise swells in over 0.02 while the tone is there after 0.002, so the twang leads and
      // the air follows.
      return Effect(
          0.3f,
          {{.waveform = NOISE, .attack = 0.02f, .release = 0.08f, .gain = 0.5f, .lowpassHz = 5000},
           {.waveform = TRIANGLE,
            .startHz = 700,
            .endHz = 420,
            .attack = 0.002f,
            .release = 0.09f,
            .gain = 0.6f}});
    case GameSound::ARROW_HIT:
      // Higher and shorter than the close hit, which keeps the two apart by ear when they mix.
      return Effect(
          0.4f,
          {{.waveform = SINE, .startHz = 320, .endHz = 110, .attack = 0.001f, .release = 0.07f},
           {.waveform = NOISE,
            .attack = 0.001f,
            .release = 0.025f,
            .gain = 0.5f,
            .lowpassHz = 3500}});
    case GameSound::UNIT_DEATH:
      // The square falls to a third of its pitch, with the lowpass at 900 taking the edge off its
      // harmonics.
      return Effect(0.4f, {{.waveform = SQUARE,
                            .startHz = 330,
                            .endHz = 110,
                            .attack = 0.005f,
                            .hold = 0.05f,
                            .release = 0.22f,
                            .lowpassHz = 900},
                           {.waveform = NOISE,
                            .attack = 0.001f,
                            .release = 0.18f,
                            .gain = 0.4f,
                            .lowpassHz = 1200}});
    case GameSound::COIN_ARRIVE:
      // The first note is gone at 0.052 and the second enters at 0.05, so they hand over almost
      // without a gap or overlap.
      return Effect(0.28f, {{.waveform = SQUARE,
                             .startHz = 988,
                             .endHz = 988,
                             .attack = 0.002f,
                             .hold = 0.04f,
                             .release = 0.01f,
                             .lowpassHz = 6000},
                            {.waveform = SQUARE,
                             .startHz = 1319,
                             .endHz = 1319,
                             .delay = 0.05f,
                             .attack = 0.002f,
                             .release = 0.18f,
                             .lowpassHz = 6000}});
    case GameSound::GEM_ARRIVE:
      // Root, fifth and octave enter 0.04 apart, the later two with falling gain, so they ring on
      // as one chord.
      return Effect(
          0.35f,
          {{.waveform = SINE, .startHz = 1568, .endHz = 1568, .attack = 0.002f, .release = 0.35f},
           {.waveform = SINE,
            .startHz = 2349,
            .endHz = 2349,
            .delay = 0.04f,
            .attack = 0.003f,
            .release = 0.3f,
            .gain = 0.5f},
           {.waveform = TRIANGLE,
            .startHz = 3136,
            .endHz = 3136,
            .delay = 0.08f,
            .attack = 0.003f,
            .release = 0.2f,
            .gain = 0.2f}});
    case GameSound::CHEST_OPEN:
      return Chest();
    case GameSound::REEL_TICK:
      // Kept very short, with attack and release adding up to 0.019, because ticks follow each
      // other quickly.
      return Effect(0.22f, {{.waveform = SQUARE,
                             .startHz = 1800,
                             .endHz = 1800,
                             .attack = 0.001f,
                             .release = 0.018f,
                             .lowpassHz = 4000},
                            {.waveform = NOISE,
                             .attack = 0.001f,
                             .release = 0.01f,
                             .gain = 0.3f,
                             .lowpassHz = 6000}});
    case GameSound::REEL_STOP:
      // The steady triangle is an octave above the pitch at which the falling sine starts.
      return Effect(
          0.4f,
          {{.waveform = SINE, .startHz = 520, .endHz = 380, .attack = 0.002f, .release = 0.14f},
           {.waveform = TRIANGLE,
            .startHz = 1040,
            .endHz = 1040,
            .attack = 0.003f,
            .release = 0.16f,
            .gain = 0.4f},
           {.waveform = NOISE,
            .attack = 0.001f,
            .release = 0.03f,
            .gain = 0.3f,
            .lowpassHz = 2000}});
    case GameSound::WIN:
      return Win();
    case GameSound::LOSE:
      return Lose();
    case GameSound::MUSIC:
      return MusicRecipe();
    // COUNT is no sound; it and any number outside the enumeration get the empty recipe below.
    case GameSound::COUNT:
      break;
  }
  return {};
}

// Unlike RecipeOf this has a default, so a new sound compiles without a case and takes the general
// limits. Spawns, arrow releases, arrow hits, deaths and coins use them now.
engine::SoundLimits LimitsOf(GameSound sound) {
  switch (sound) {
    case GameSound::REFUSED_TAP:
      return {.maxVoices = 1, .minInterval = 0.1f, .pitchSpread = 0};
    case GameSound::CHEST_OPEN:
      return {.maxVoices = 1, .minInterval = 0.5f, .pitchSpread = 0};
    // One voice keeps a tune from playing over itself, and no pitch spread keeps its notes as
    // written.
    case GameSound::WIN:
    case GameSound::LOSE:
    case GameSound::MUSIC:
      return {.maxVoices = 1, .minInterval = 1, .pitchSpread = 0};
    case GameSound::BUTTON_TAP:
    case GameSound::PURCHASE:
      return {.maxVoices = 2, .minInterval = 0.05f, .pitchSpread = 0.03f};
    case GameSound::MERGE:
    case GameSound::GEM_ARRIVE:
      return {.maxVoices = 2, .minInterval = 0.06f, .pitchSpread = 0.04f};
    case GameSound::REEL_TICK:
    case GameSound::REEL_STOP:
      return {.maxVoices = 2, .minInterval = 0.03f, .pitchSpread = 0.03f};
    // Allows the most voices and the widest pitch spread of all, so that blows in a crowded fight
    // overlap and vary.
    case GameSound::CLOSE_HIT:
      return {.maxVoices = 4, .minInterval = 0.03f, .pitchSpread = 0.08f};
    default:
      return {.maxVoices = 3, .minInterval = 0.045f, .pitchSpread = 0.06f};
  }
}

void RegisterGameSounds() {
  for (GameSound sound : kAllGameSounds) {
    // Tested before the recipe is built, so a repeated call does not put the layers together
    // again. It also means an edited recipe is not picked up while its number stays registered.
    if (!engine::Audio::IsRegistered(static_cast<int>(sound)))
      engine::Audio::Register(static_cast<int>(sound), RecipeOf(sound), LimitsOf(sound));
  }
}

// The enumeration does not convert to int by itself, hence the cast here and in the registration.
void PlaySound(GameSound sound) {
  engine::Audio::Play(static_cast<int>(sound));
}

}  // namespace game
