/*
 * Keeps one process-wide generator state and turns its raw 32-bit outputs into numbers, points and
 * rotations. NextUInt advances the state; the float and integer draws pass its output to the
 * stateless FromBits mappings, and the shape functions are built from those draws. Adding,
 * removing or reordering a draw therefore changes later results for the same seed. There is no
 * locking around the state.
 */
#include "platform/math/random.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace engine {

namespace {

// Constant-initialised, so Random works even from other static initialisers.
constinit RandomState g_State = Random::StateFromSeed(Random::DefaultSeed);

}  // namespace

bool operator==(const RandomState& a, const RandomState& b) {
  return a.s[0] == b.s[0] && a.s[1] == b.s[1] && a.s[2] == b.s[2] && a.s[3] == b.s[3];
}

void Random::InitState(uint32_t seed) {
  g_State = StateFromSeed(seed);
}

RandomState Random::State() {
  return g_State;
}

void Random::SetState(const RandomState& state) {
  g_State = state;
  // An all-zero state would only ever produce zeros, since shifts and xors cannot create a set
  // bit.
  if ((g_State.s[0] | g_State.s[1] | g_State.s[2] | g_State.s[3]) == 0) {
    g_State.s[0] = 1;
  }
}

// The words move up one place, the oldest drops out, and a mix of it with the former first word
// becomes both the new first word and the output.
uint32_t Random::NextUInt() {
  uint32_t* s = g_State.s;
  uint32_t t = s[3];
  uint32_t u = s[0];
  s[3] = s[2];
  s[2] = s[1];
  s[1] = u;
  t ^= t << 11;
  t ^= t >> 8;
  s[0] = t ^ u ^ (u >> 19);
  return s[0];
}

float Random::UnitFromBits(uint32_t bits) {
  // 24 significant bits over 2^24 - 1 steps: 0 and 1 are both exact results.
  return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::RangeFromBits(uint32_t bits, float min, float max) {
  float v = UnitFromBits(bits);
  float r = min * (1.0f - v) + max * v;  // exactly min at v = 0 and max at v = 1
  // The bounds may come in either order, and rounding in the sum can land just outside them, so
  // they are sorted before clamping.
  float lo = min < max ? min : max;
  float hi = min < max ? max : min;
  return Mathf::Clamp(r, lo, hi);
}

int Random::RangeFromBits(uint32_t bits, int min, int max) {
  if (max <= min) {
    return min;
  }
  // The subtraction is done in 64 bits because max - min can exceed an int. For Range(1, 7) the
  // span is 6: bits 0x80000000 give offset 3 and result 4, while 0xFFFFFFFF gives offset 5 and
  // result 6.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  int64_t offset = static_cast<int64_t>((static_cast<uint64_t>(bits) * span) >> 32);
  return static_cast<int>(static_cast<int64_t>(min) + offset);
}

float Random::value() {
  return UnitFromBits(NextUInt());
}

float Random::Range(float min, float max) {
  return RangeFromBits(NextUInt(), min, max);
}

int Random::Range(int min, int max) {
  return RangeFromBits(NextUInt(), min, max);  // one draw even when max <= min
}

Vector2 Random::insideUnitCircle() {
  float angle = value() * 2.0f * Mathf::PI;
  // Area grows with the square of the radius, so without the root points would crowd the centre.
  float r = std::sqrt(value());
  return {r * std::cos(angle), r * std::sin(angle)};
}

Vector3 Random::onUnitSphere() {
  // Slices of equal height on a sphere have equal area, so a uniform z gives a uniform spread.
  float z = Range(-1.0f, 1.0f);
  float angle = value() * 2.0f * Mathf::PI;
  float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
  Vector3 p = onUnitSphere();
  // Volume grows with the cube of the radius: the inner half radius must receive only 1/8 of the
  // points.
  return p * std::cbrt(value());
}

Quaternion Random::rotation() {
  // Shoemake's uniform random unit quaternion.
  float u1 = value();
  float u2 = value() * 2.0f * Mathf::PI;
  float u3 = value() * 2.0f * Mathf::PI;
  float a = std::sqrt(Mathf::Max(0.0f, 1.0f - u1));
  float b = std::sqrt(u1);
  return Quaternion::Normalize(
      {a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

}  // namespace engine
