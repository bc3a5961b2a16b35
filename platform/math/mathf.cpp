/*
 * Holds the scalar helpers that branch or build on one another. Repeat underlies the periodic
 * ones: PingPong folds its result, and DeltaAngle uses it to find the short way round, which both
 * angle movers then follow.
 */
#include "platform/math/mathf.h"

namespace engine {

float Mathf::InverseLerp(float a, float b, float value) {
  if (a == b) {
    return 0.0f;
  }
  return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) {
    return target;
  }
  return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
  // The comparison is strict, so the Epsilon floor is what lets 0 match 0.
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Repeat(float t, float length) {
  // Flooring wraps negatives upwards: t = -1 with length 4 gives -1 + 4 = 3.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  // From 10 to 350 the wrapped difference is 340, which becomes -20.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) {
    delta -= 360.0f;
  }
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) {
    return target;
  }
  // Aims at current + delta, not target: from 350 towards 10 it heads for 370 instead of turning
  // back through 180.
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::Round(float f) {
  if (!std::isfinite(f)) {
    return f;
  }
  float r = std::floor(f);
  float diff = f - r;  // exact for floats: r and f share the exponent range
  if (diff > 0.5f || (diff == 0.5f && std::fmod(r, 2.0f) != 0.0f)) {
    r += 1.0f;
  }
  return std::copysign(r, f);  // keeps -0 for -0.5 and -0.25
}

}  // namespace engine
