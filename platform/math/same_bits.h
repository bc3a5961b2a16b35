#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

// Whether two values hold the same bits. Unlike ==, +0 and -0 differ and a NaN equals
// itself: for skipping work only where redoing it would write back exactly the same.
inline std::uint32_t FloatBits(float value) {
  std::uint32_t bits;  // copied: the browser build's library has no std::bit_cast
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
inline bool SameBits(float a, float b) {
  return FloatBits(a) == FloatBits(b);
}
inline bool SameBits(Vector2 a, Vector2 b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}
inline bool SameBits(const Vector3& a, const Vector3& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
inline bool SameBits(const Quaternion& a, const Quaternion& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}
template <class T, std::size_t N>
bool SameBits(const std::array<T, N>& a, const std::array<T, N>& b) {
  for (std::size_t i = 0; i < N; ++i) {
    if (!SameBits(a[i], b[i]))
      return false;
  }
  return true;
}

}  // namespace engine
