#pragma once

#include <cmath>
#include <limits>

namespace engine {

// Scalar maths in 32-bit floats. Angles are in degrees unless a name says radians
// (Sin, Cos, Atan2 take and return radians).
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive float (like C#'s float.Epsilon), used by Approximately.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static float Abs(float f) { return std::fabs(f); }
  static int Abs(int i) { return i < 0 ? -i : i; }
  // 1 for f >= 0 (including -0), -1 otherwise.
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  // a + (b - a) * t with t clamped to [0, 1].
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
  static float InverseLerp(float a, float b, float value);
  // Moves current towards target by at most maxDelta (a negative maxDelta moves away).
  static float MoveTowards(float current, float target, float maxDelta);
  // True when a and b are within a tiny relative tolerance (1e-6 of the larger magnitude).
  static bool Approximately(float a, float b);

  // t wrapped into [0, length).
  static float Repeat(float t, float length);
  // t bounced between 0 and length.
  static float PingPong(float t, float length);
  // Shortest signed difference target - current in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);
  // Lerp along the shortest arc, t clamped.
  static float LerpAngle(float a, float b, float t);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Hermite smoothing from `from` to `to`, t clamped.
  static float SmoothStep(float from, float to, float t);

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Sin(float radians) { return std::sin(radians); }
  static float Cos(float radians) { return std::cos(radians); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float f) { return std::floor(f); }
  static int FloorToInt(float f) { return ClampToInt(std::floor(f)); }
  static float Ceil(float f) { return std::ceil(f); }
  static int CeilToInt(float f) { return ClampToInt(std::ceil(f)); }
  // Nearest integer; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> -0).
  // Independent of the floating-point rounding mode.
  static float Round(float f);
  static int RoundToInt(float f) { return ClampToInt(Round(f)); }
  // The integer part of f. A plain cast of a value beyond int is undefined behaviour; here it
  // gives the nearest end of int's range, and NaN gives 0. Every conversion to int goes here.
  static constexpr int ClampToInt(double f) {
    if (!(f == f))
      return 0;
    if (f >= 2147483648.0)
      return std::numeric_limits<int>::max();
    if (f <= -2147483649.0)
      return std::numeric_limits<int>::min();
    return static_cast<int>(f);
  }
};

}  // namespace engine
