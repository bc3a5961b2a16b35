#include "platform/audio/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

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
        value = std::sin(2.0f * std::numbers::pi_v<float> * m_Phase);
        break;
      case Waveform::TRIANGLE:
        value = 1.0f - 4.0f * std::abs(m_Phase - 0.5f);
        break;
      case Waveform::SQUARE:
        value = m_Phase < 0.5f ? 1.0f : -1.0f;
        break;
      case Waveform::SAW:
        value = 2.0f * m_Phase - 1.0f;
        break;
      case Waveform::NOISE:
        m_Noise ^= m_Noise << 13;
        m_Noise ^= m_Noise >> 17;
        m_Noise ^= m_Noise << 5;
        value = static_cast<float>(m_Noise) / 2147483648.0f - 1.0f;
        break;
    }
    m_Phase += cycles;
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
  const float glide = std::log(layer.endHz / layer.startHz);
  // A one-pole low pass; its coefficient from the cut-off at this rate.
  const float smoothing =
      layer.lowpassHz > 0.0f
          ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * layer.lowpassHz / sampleRate)
          : 1.0f;
  Oscillator oscillator(layer.waveform);
  float filtered = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    const float hz = layer.startHz * std::exp(glide * t / length);
    filtered += smoothing * (oscillator.Next(hz / sampleRate) - filtered);
    std::size_t at = first + i;
    if (at >= mix.size()) {
      if (!wraps)
        break;
      at %= mix.size();
    }
    mix[at] += filtered * Envelope(layer, t) * layer.gain;
  }
}

}  // namespace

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
  if (mix.empty())
    return mix;
  for (const ToneLayer& layer : recipe.layers)
    AddLayer(layer, sampleRate, mix, recipe.loopSeconds > 0.0f);
  float loudest = 0.0f;
  for (float sample : mix)
    loudest = std::max(loudest, std::abs(sample));
  if (loudest > 0.0f) {
    const float scale = recipe.peak / loudest;
    for (float& sample : mix)
      sample *= scale;
  }
  return mix;
}

}  // namespace engine
