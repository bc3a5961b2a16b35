#pragma once

#include <vector>

namespace engine {

// One key of a curve. Tangents are slopes (value per unit of time); an infinite tangent
// makes the segment it borders a step (the value holds until the next key).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// What a curve does before its first and after its last key.
enum class WrapMode { Clamp, Loop, PingPong };

// Keyframed cubic Hermite curve, as designers edit them.
// keys must be sorted by time (the constructor and AddKey keep them so; call SortKeys after
// writing keys directly and out of order).
class AnimationCurve {
 public:
  std::vector<Keyframe> keys;
  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keyframes);

  // Value at time t: Hermite between the surrounding keys, each tangent scaled by the key
  // interval; outside the keys the wrap modes apply (Clamp holds the end value, Loop repeats
  // the key range, PingPong bounces through it). 0 without keys; a single key's value.
  float Evaluate(float t) const;

  // Inserts keeping the keys sorted; returns the new key's index.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
  int length() const { return static_cast<int>(keys.size()); }
  void SortKeys();

  // Straight line from (t0, v0) to (t1, v1): tangents equal the slope.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Value v from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float v);
  // S-shaped ease from (t0, v0) to (t1, v1): zero tangents.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
};

}  // namespace engine
