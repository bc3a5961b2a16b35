#pragma once

#include <cstdint>

#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

// The full state of the shared generator (xorshift128), for save and restore.
struct RandomState {
  uint32_t s[4] = {0, 0, 0, 0};
};
bool operator==(const RandomState& a, const RandomState& b);
inline bool operator!=(const RandomState& a, const RandomState& b) {
  return !(a == b);
}

// The one shared random generator of the game (main thread only).
// Algorithm: xorshift128 (Marsaglia), seeded by expanding the 32-bit seed with splitmix32;
// pure 32-bit integer arithmetic, so a seed gives the same sequence on every platform.
// Without any InitState call the generator starts as if InitState(DefaultSeed) had been
// called (the game never seeds; --seed and tests do).
// Draws per call: value / Range = 1 (also an empty int range), insideUnitCircle = 2, onUnitSphere =
// 2, insideUnitSphere = 3, rotation = 3.
class Random {
 public:
  static constexpr uint32_t DefaultSeed = 12345u;

  static void InitState(uint32_t seed);
  static RandomState State();
  static void SetState(const RandomState& state);

  // Next raw 32-bit output.
  static uint32_t NextUInt();

  // Uniform float in [0, 1], both ends included.
  static float value();
  // Uniform float between min and max, both ends included (order of min and max is free).
  static float Range(float min, float max);
  // Uniform integer with min <= result < max; min when max <= min.
  static int Range(int min, int max);

  // Uniform point in the unit disc (|p| <= 1).
  static Vector2 insideUnitCircle();
  // Uniform point in the unit ball (|p| <= 1).
  static Vector3 insideUnitSphere();
  // Uniform point on the unit sphere (|p| == 1).
  static Vector3 onUnitSphere();
  // Uniformly distributed rotation.
  static Quaternion rotation();

  // The mappings from one raw output to a result, exposed so tests can check the ends.
  // UnitFromBits(0) == 0 and UnitFromBits(0xFFFFFFFF) == 1.
  static float UnitFromBits(uint32_t bits);
  static float RangeFromBits(uint32_t bits, float min, float max);
  // min + floor(bits * (max - min) / 2^32): never max.
  static int RangeFromBits(uint32_t bits, int min, int max);
  // The state InitState(seed) sets.
  static constexpr RandomState StateFromSeed(uint32_t seed) {
    RandomState st;
    uint32_t z = seed;
    for (int i = 0; i < 4; ++i) {
      z += 0x9E3779B9u;
      uint32_t v = z;
      v = (v ^ (v >> 16)) * 0x85EBCA6Bu;
      v = (v ^ (v >> 13)) * 0xC2B2AE35u;
      v = v ^ (v >> 16);
      st.s[i] = v;
    }
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) {
      st.s[0] = 1;  // xorshift must not start from all zeros
    }
    return st;
  }
};

}  // namespace engine
