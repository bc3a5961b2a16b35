#include "game/feel/game_sounds.h"

#include <cmath>

namespace game {
namespace {

using engine::ToneLayer;
using engine::Waveform;

ToneLayer Noise(float _Delay, float _Release, float _Gain, float _LowpassHz,
                float _Attack = 0.001f) {
  return Tone(Waveform::NOISE, 1, 1, _Delay, 0, _Release, _Gain, _LowpassHz, _Attack);
}

engine::SoundRecipe Effect(float _Peak, std::vector<ToneLayer> _Layers) {
  return engine::SoundRecipe{.layers = std::move(_Layers), .peak = _Peak};
}

constexpr Waveform SINE = Waveform::SINE;
constexpr Waveform TRIANGLE = Waveform::TRIANGLE;
constexpr Waveform SQUARE = Waveform::SQUARE;
constexpr Waveform SAW = Waveform::SAW;

// A short run of notes, each starting `_Step` after the one before.
void AddRun(std::vector<ToneLayer>& _Layers, Waveform _Waveform, std::initializer_list<int> _Notes,
            float _Start, float _Step, float _Hold, float _Release, float _Gain,
            float _LowpassHz = 0.0f) {
  float delay = _Start;
  for (int note : _Notes) {
    _Layers.push_back(Tone(_Waveform, NoteHz(note), NoteHz(note), delay, _Hold, _Release, _Gain,
                           _LowpassHz, 0.004f));
    delay += _Step;
  }
}

engine::SoundRecipe Chest() {
  std::vector<ToneLayer> layers{Tone(SAW, 110, 80, 0, 0.1f, 0.15f, 0.6f, 700, 0.03f)};
  AddRun(layers, SINE, {79, 83, 86, 91}, 0.15f, 0.06f, 0, 0.3f, 0.7f);
  return Effect(0.45f, std::move(layers));
}

engine::SoundRecipe Win() {
  std::vector<ToneLayer> layers;
  AddRun(layers, TRIANGLE, {72, 76, 79}, 0, 0.11f, 0.05f, 0.2f, 0.8f);
  layers.push_back(Tone(TRIANGLE, NoteHz(84), NoteHz(84), 0.33f, 0.25f, 0.45f, 1.0f));
  layers.push_back(Tone(SINE, NoteHz(88), NoteHz(88), 0.33f, 0.25f, 0.45f, 0.4f));
  return Effect(0.45f, std::move(layers));
}

engine::SoundRecipe Lose() {
  std::vector<ToneLayer> layers;
  AddRun(layers, TRIANGLE, {67, 66, 65}, 0, 0.2f, 0.08f, 0.15f, 0.8f, 2500);
  layers.push_back(Tone(TRIANGLE, NoteHz(64), NoteHz(62), 0.6f, 0.3f, 0.5f, 0.9f, 2500));
  layers.push_back(Tone(SINE, NoteHz(52), NoteHz(50), 0.6f, 0.3f, 0.5f, 0.5f));
  return Effect(0.4f, std::move(layers));
}

}  // namespace

float NoteHz(int _Midi) {
  return 440.0f * std::exp2(static_cast<float>(_Midi - 69) / 12.0f);
}

engine::ToneLayer Tone(engine::Waveform _Waveform, float _StartHz, float _EndHz, float _Delay,
                       float _Hold, float _Release, float _Gain, float _LowpassHz, float _Attack) {
  return engine::ToneLayer{.waveform = _Waveform,
                           .startHz = _StartHz,
                           .endHz = _EndHz,
                           .delay = _Delay,
                           .attack = _Attack,
                           .hold = _Hold,
                           .release = _Release,
                           .gain = _Gain,
                           .lowpassHz = _LowpassHz};
}

engine::SoundRecipe RecipeOf(GameSound _Sound) {
  switch (_Sound) {
    case GameSound::BUTTON_TAP:
      return Effect(
          0.35f, {Tone(SINE, 1100, 800, 0, 0, 0.05f, 1, 0, 0.002f), Noise(0, 0.015f, 0.3f, 3000)});
    case GameSound::PURCHASE:
      return Effect(0.35f, {Tone(TRIANGLE, 784, 784, 0, 0, 0.07f),
                            Tone(TRIANGLE, 1047, 1047, 0.06f, 0, 0.16f),
                            Tone(SINE, 2093, 2093, 0.06f, 0, 0.12f, 0.25f)});
    case GameSound::REFUSED_TAP:
      return Effect(0.35f, {Tone(SQUARE, 200, 170, 0, 0.02f, 0.08f, 1, 1200),
                            Tone(SQUARE, 190, 160, 0.11f, 0.02f, 0.08f, 1, 1200)});
    case GameSound::UNIT_SPAWN:
      return Effect(0.3f, {Tone(TRIANGLE, 260, 780, 0, 0.05f, 0.15f, 1, 0, 0.01f),
                           Noise(0, 0.12f, 0.25f, 2500, 0.02f),
                           Tone(SINE, 1040, 1040, 0.12f, 0, 0.12f, 0.4f)});
    case GameSound::MERGE:
      return Effect(0.35f, {Tone(SINE, 392, 784, 0, 0.08f, 0.2f, 1, 0, 0.01f),
                            Tone(SINE, 587, 1175, 0, 0.08f, 0.2f, 0.6f, 0, 0.01f),
                            Tone(TRIANGLE, 1568, 1568, 0.16f, 0, 0.22f, 0.4f)});
    case GameSound::CLOSE_HIT:
      return Effect(0.5f,
                    {Noise(0, 0.06f, 0.8f, 1800), Tone(SINE, 180, 60, 0, 0, 0.12f, 1, 0, 0.001f)});
    case GameSound::ARROW_RELEASE:
      return Effect(0.3f, {Noise(0, 0.08f, 0.5f, 5000, 0.02f),
                           Tone(TRIANGLE, 700, 420, 0, 0, 0.09f, 0.6f, 0, 0.002f)});
    case GameSound::ARROW_HIT:
      return Effect(
          0.4f, {Tone(SINE, 320, 110, 0, 0, 0.07f, 1, 0, 0.001f), Noise(0, 0.025f, 0.5f, 3500)});
    case GameSound::UNIT_DEATH:
      return Effect(0.4f, {Tone(SQUARE, 330, 110, 0, 0.05f, 0.22f, 1, 900, 0.005f),
                           Noise(0, 0.18f, 0.4f, 1200)});
    case GameSound::COIN_ARRIVE:
      return Effect(0.28f, {Tone(SQUARE, 988, 988, 0, 0.04f, 0.01f, 1, 6000, 0.002f),
                            Tone(SQUARE, 1319, 1319, 0.05f, 0, 0.18f, 1, 6000, 0.002f)});
    case GameSound::GEM_ARRIVE:
      return Effect(0.35f, {Tone(SINE, 1568, 1568, 0, 0, 0.35f, 1, 0, 0.002f),
                            Tone(SINE, 2349, 2349, 0.04f, 0, 0.3f, 0.5f),
                            Tone(TRIANGLE, 3136, 3136, 0.08f, 0, 0.2f, 0.2f)});
    case GameSound::CHEST_OPEN:
      return Chest();
    case GameSound::REEL_TICK:
      return Effect(0.22f, {Tone(SQUARE, 1800, 1800, 0, 0, 0.018f, 1, 4000, 0.001f),
                            Noise(0, 0.01f, 0.3f, 6000)});
    case GameSound::REEL_STOP:
      return Effect(0.4f,
                    {Tone(SINE, 520, 380, 0, 0, 0.14f, 1, 0, 0.002f),
                     Tone(TRIANGLE, 1040, 1040, 0, 0, 0.16f, 0.4f), Noise(0, 0.03f, 0.3f, 2000)});
    case GameSound::WIN:
      return Win();
    case GameSound::LOSE:
      return Lose();
    case GameSound::MUSIC:
      return MusicRecipe();
  }
  return {};
}

engine::SoundLimits LimitsOf(GameSound _Sound) {
  switch (_Sound) {
    case GameSound::REFUSED_TAP:
      return {.maxVoices = 1, .minInterval = 0.1f, .pitchSpread = 0};
    case GameSound::CHEST_OPEN:
      return {.maxVoices = 1, .minInterval = 0.5f, .pitchSpread = 0};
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
    case GameSound::CLOSE_HIT:
      return {.maxVoices = 4, .minInterval = 0.03f, .pitchSpread = 0.08f};
    default:
      return {.maxVoices = 3, .minInterval = 0.045f, .pitchSpread = 0.06f};
  }
}

void RegisterGameSounds() {
  for (GameSound sound : kAllGameSounds) {
    if (!engine::Audio::IsRegistered(static_cast<int>(sound)))
      engine::Audio::Register(static_cast<int>(sound), RecipeOf(sound), LimitsOf(sound));
  }
}

void PlaySound(GameSound _Sound) {
  engine::Audio::Play(static_cast<int>(_Sound));
}

}  // namespace game
