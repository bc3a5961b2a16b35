/*
 * Turns a SoundRecipe into mono float samples. Synthesize sizes the mix from the recipe's length,
 * lets AddLayer add each layer to it, and scales the sum to the wanted peak. For each sample a
 * layer takes an oscillator value at the gliding frequency, runs it through the low pass and
 * multiplies it by the envelope and gain. The result depends only on the recipe and the sample
 * rate, as the noise starts from a fixed state.
 */
#include "platform/audio/synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

// One cycle of a sine, read with linear interpolation: far cheaper than std::sin for
// seconds of music and within a millionth of it.
class SineTable {
 public:
  static constexpr int kSize = 4096;

  SineTable() {
    // Fills one entry past the cycle, so that At can read index + 1 at the very end: phase 0.9999
    // falls between entries 4095 and 4096.
    for (int i = 0; i <= kSize; ++i)
      m_Values[static_cast<std::size_t>(i)] =
          std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / kSize);
  }
  // `phase` in [0, 1).
  float At(float phase) const {
    const float position = phase * kSize;
    const auto index = static_cast<std::size_t>(position);
    const float between = position - static_cast<float>(index);
    return m_Values[index] + (m_Values[index + 1] - m_Values[index]) * between;
  }

 private:
  std::array<float, kSize + 1> m_Values;
};

const SineTable& Sine() {
  // Built on first use. The language makes this initialisation thread-safe, so a rendering thread
  // can be the first caller.
  static const SineTable table;
  return table;
}

// Rises linearly, holds at 1, then falls as a square. With attack 0.004, hold 0 and release 0.1, t
// = 0.054 is halfway through the release and gives 0.5 * 0.5 = 0.25. A stage of length 0 is
// skipped by its comparison, so nothing divides by zero.
float Envelope(const ToneLayer& layer, float t) {
  if (t < layer.attack)
    return t / layer.attack;
  t -= layer.attack;
  if (t < layer.hold)
    return 1.0f;
  t -= layer.hold;
  if (t >= layer.release)
    return 0.0f;
  const float left = 1.0f - t / layer.release;
  return left * left;
}

class Oscillator {
 public:
  explicit Oscillator(Waveform waveform) : m_Waveform(waveform) {}

  // One sample at the current phase, then the phase moves on by `cycles`.
  float Next(float cycles) {
    float value = 0.0f;
    switch (m_Waveform) {
      case Waveform::SINE:
        value = Sine().At(m_Phase);
        break;
      case Waveform::TRIANGLE:
        // Runs from -1 at phase 0 to 1 at phase 0.5 and back.
        value = 1.0f - 4.0f * std::abs(m_Phase - 0.5f);
        break;
      case Waveform::SQUARE:
        value = m_Phase < 0.5f ? 1.0f : -1.0f;
        break;
      case Waveform::SAW:
        value = 2.0f * m_Phase - 1.0f;
        break;
      case Waveform::NOISE:
        // These shifts would turn a state of 0 into 0 for ever, so the starting value must not be
        // 0.
        m_Noise ^= m_Noise << 13;
        m_Noise ^= m_Noise >> 17;
        m_Noise ^= m_Noise << 5;
        value = static_cast<float>(m_Noise) / 2147483648.0f - 1.0f;
        break;
    }
    m_Phase += cycles;
    // Brings the phase back into [0, 1), the range SineTable::At needs to stay inside its table.
    m_Phase -= std::floor(m_Phase);
    return value;
  }

 private:
  Waveform m_Waveform;
  float m_Phase = 0.0f;
  std::uint32_t m_Noise = 2463534242u;
};

void AddLayer(const ToneLayer& layer, float sampleRate, std::vector<float>& mix, bool wraps) {
  const float length = layer.attack + layer.hold + layer.release;
  const auto first = static_cast<std::size_t>(std::lround(layer.delay * sampleRate));
  const auto count = static_cast<std::size_t>(std::ceil(length * sampleRate));
  // The exponential glide, one sample's step at a time.
  const double glidePerSample =
      std::exp(std::log(static_cast<double>(layer.endHz) / layer.startHz) /
               (static_cast<double>(length) * sampleRate));
  // A one-pole low pass; its coefficient from the cut-off at this rate.
  const float smoothing =
      layer.lowpassHz > 0.0f
          ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * layer.lowpassHz / sampleRate)
          : 1.0f;
  Oscillator oscillator(layer.waveform);
  float filtered = 0.0f;
  double hz = layer.startHz;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    // Without a cut-off `smoothing` is 1, and the filter passes the oscillator's value straight
    // through.
    filtered += smoothing * (oscillator.Next(static_cast<float>(hz / sampleRate)) - filtered);
    // Multiplying by a constant factor makes the glide exponential: from 440 to 880 Hz it passes
    // about 622 Hz halfway. The value is a double so that rounding does not build up over many
    // samples.
    hz *= glidePerSample;
    std::size_t at = first + i;
    // Past the end a one-shot sound stops, while a loop carries on at its start: in a loop of 1000
    // samples, position 1003 adds to sample 3.
    if (at >= mix.size()) {
      if (!wraps)
        break;
      at %= mix.size();
    }
    mix[at] += filtered * Envelope(layer, t) * layer.gain;
  }
}

}  // namespace

// A loop has its stated length whatever its layers do; otherwise the layer that ends last decides,
// and a recipe without layers lasts 0 seconds.
float SoundRecipe::seconds() const {
  if (loopSeconds > 0.0f)
    return loopSeconds;
  float end = 0.0f;
  for (const ToneLayer& layer : layers)
    end = std::max(end, layer.end());
  return end;
}

std::vector<float> Synthesize(const SoundRecipe& recipe, float sampleRate) {
  std::vector<float> mix(static_cast<std::size_t>(std::ceil(recipe.seconds() * sampleRate)), 0.0f);
  // Also keeps AddLayer from taking a remainder by a size of zero.
  if (mix.empty())
    return mix;
  for (const ToneLayer& layer : recipe.layers)
    AddLayer(layer, sampleRate, mix, recipe.loopSeconds > 0.0f);
  float loudest = 0.0f;
  for (float sample : mix)
    loudest = std::max(loudest, std::abs(sample));
  // A silent mix is left as it is, since there is no loudest sample to divide by. Otherwise a
  // loudest sample of 2 and a peak of 0.5 scale everything by 0.25.
  if (loudest > 0.0f) {
    const float scale = recipe.peak / loudest;
    for (float& sample : mix)
      sample *= scale;
  }
  return mix;
}

}  // namespace engine
