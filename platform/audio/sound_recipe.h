#pragma once

#include <vector>

namespace engine {

enum class Waveform { SINE, TRIANGLE, SQUARE, SAW, NOISE };

// One voice of a synthesised sound: an oscillator gliding from one pitch to another under
// an attack / hold / release envelope. The release falls to exact silence, so no layer
// ends in a click.
struct ToneLayer {
  Waveform waveform = Waveform::SINE;
  float startHz = 440.0f;
  float endHz = 440.0f;  // the glide is exponential, as the ear hears pitch
  float delay = 0.0f;    // seconds after the sound starts
  float attack = 0.004f;
  float hold = 0.0f;
  float release = 0.1f;
  float gain = 1.0f;
  float lowpassHz = 0.0f;  // 0: unfiltered; softens squares, saws and noise

  float end() const { return delay + attack + hold + release; }
};

// A sound made of layers, mixed and scaled so that its loudest sample reaches `peak`.
// A loop (loopSeconds > 0) is exactly that long, and tails past its end wrap to its start
// so that it repeats without a seam.
struct SoundRecipe {
  std::vector<ToneLayer> layers;
  float peak = 0.5f;
  float loopSeconds = 0.0f;

  float seconds() const;
};

}  // namespace engine
