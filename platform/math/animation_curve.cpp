/*
 * Evaluates keyframed curves and builds a few common shapes. Evaluate settles the empty,
 * single-key and out-of-range cases first, folding the time back into the key range where a wrap
 * mode asks for it, then finds the two keys around that time by binary search and blends them with
 * Hermite. The search needs keys sorted by time.
 */
#include "platform/math/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
  return a.time < b.time;
}

// Maps t outside [start, end] into it according to mode.
float Wrap(float t, float start, float end, WrapMode mode) {
  // Evaluate has already ruled out a zero length, which the wrapping would divide by. With keys
  // from 1 to 3 and t = 3.5, Loop gives 1.5 and PingPong gives 2.5.
  float len = end - start;
  switch (mode) {
    case WrapMode::Loop:
      return start + Mathf::Repeat(t - start, len);
    case WrapMode::PingPong:
      return start + Mathf::PingPong(t - start, len);
    case WrapMode::Clamp:
    default:
      return Mathf::Clamp(t, start, end);
  }
}

float Hermite(const Keyframe& k0, const Keyframe& k1, float t) {
  float dt = k1.time - k0.time;
  // Two keys at the same time form a jump; dividing by their interval would fail.
  if (dt <= 0.0f) {
    return k1.value;
  }
  // Tested before blending, because an infinite tangent times a zero weight would give NaN.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
    return k0.value;  // stepped segment
  }
  float s = (t - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  // The value weights h00 and h01 sum to 1; halfway through (s = 0.5) the four weights are 0.5,
  // 0.125, 0.5 and -0.125.
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {
  SortKeys();
}

void AnimationCurve::SortKeys() {
  // A stable sort keeps keys of equal time in their given order, which decides the direction of a
  // jump.
  std::stable_sort(keys.begin(), keys.end(), EarlierKey);
}

int AnimationCurve::AddKey(Keyframe key) {
  // A new key goes after existing keys of the same time.
  auto it = std::upper_bound(keys.begin(), keys.end(), key, EarlierKey);
  it = keys.insert(it, key);
  return static_cast<int>(it - keys.begin());
}

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) {
    return 0.0f;
  }
  if (keys.size() == 1) {
    return keys.front().value;
  }
  float start = keys.front().time;
  float end = keys.back().time;
  if (t < start) {
    if (preWrapMode == WrapMode::Clamp || end <= start) {
      return keys.front().value;
    }
    t = Wrap(t, start, end, preWrapMode);
  } else if (t > end) {
    if (postWrapMode == WrapMode::Clamp || end <= start) {
      return keys.back().value;
    }
    t = Wrap(t, start, end, postWrapMode);
  }
  // First key strictly after t (t == end picks the last segment).
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float time, const Keyframe& k) { return time < k.time; });
  if (it == keys.end()) {
    --it;
  }
  if (it == keys.begin()) {
    ++it;
  }
  return Hermite(*(it - 1), *it, t);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would make the slope divide by zero, so one key with v0 remains and v1 is dropped.
  if (t0 == t1) {
    return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}});
  }
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  return Linear(t0, v, t1, v);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) {
    return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}});
  }
  return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

}  // namespace engine
