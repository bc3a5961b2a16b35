#include <array>

#include "game/feel/game_sounds.h"

namespace game {
namespace {

struct Bar {
  int bass;                  // midi note
  std::array<int, 3> chord;  // midi notes, close voicing around middle C
};

// I – vi – IV – V twice, the second time through ii instead of IV; two seconds a bar.
constexpr std::array<Bar, 8> kBars{{{48, {60, 64, 67}},
                                    {45, {60, 64, 69}},
                                    {41, {60, 65, 69}},
                                    {43, {59, 62, 67}},
                                    {48, {60, 64, 67}},
                                    {45, {60, 64, 69}},
                                    {50, {62, 65, 69}},
                                    {43, {59, 62, 67}}}};
constexpr float kBeat = 0.5f;
constexpr int kBeatsPerBar = 4;

}  // namespace

// A soft loop under the menu and the march: a bass on the strong beats, a sine pad and a
// plucked arpeggio an octave up, which climbs higher in the second half.
engine::SoundRecipe MusicRecipe() {
  constexpr std::array<int, 8> kFirstHalf{0, 1, 2, 1, 0, 1, 2, 1};
  constexpr std::array<int, 8> kSecondHalf{0, 1, 2, 3, 2, 1, 2, 1};
  engine::SoundRecipe music;
  music.peak = 0.16f;
  music.loopSeconds = static_cast<float>(kBars.size() * kBeatsPerBar) * kBeat;
  for (std::size_t bar = 0; bar < kBars.size(); ++bar) {
    const float start = static_cast<float>(bar * kBeatsPerBar) * kBeat;
    const Bar& chord = kBars[bar];
    for (int beat : {0, 2})
      music.layers.push_back(AtNote(chord.bass, {.waveform = engine::Waveform::TRIANGLE,
                                                 .delay = start + static_cast<float>(beat) * kBeat,
                                                 .attack = 0.01f,
                                                 .hold = 0.3f,
                                                 .release = 0.45f,
                                                 .gain = 0.7f,
                                                 .lowpassHz = 600}));
    for (int note : chord.chord)
      music.layers.push_back(AtNote(note, {.waveform = engine::Waveform::SINE,
                                           .delay = start,
                                           .attack = 0.3f,
                                           .hold = 1.2f,
                                           .release = 0.8f,
                                           .gain = 0.16f}));
    const std::array<int, 8>& pattern = bar < kBars.size() / 2 ? kFirstHalf : kSecondHalf;
    for (std::size_t eighth = 0; eighth < pattern.size(); ++eighth) {
      const int step = pattern[eighth];
      const int note =
          step < 3 ? chord.chord[static_cast<std::size_t>(step)] + 12 : chord.chord[0] + 24;
      music.layers.push_back(AtNote(note, {.waveform = engine::Waveform::TRIANGLE,
                                           .delay = start + static_cast<float>(eighth) * kBeat / 2,
                                           .attack = 0.005f,
                                           .hold = 0.02f,
                                           .release = 0.22f,
                                           .gain = 0.22f,
                                           .lowpassHz = 3000}));
    }
  }
  return music;
}

}  // namespace game
