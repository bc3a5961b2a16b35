#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

// Whether two values hold the same bits. Unlike ==, +0 and -0 differ and a NaN equals
// itself: for skipping work only where redoing it would write back exactly the same.
inline bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
inline bool SameBits(Vector2 a, Vector2 b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}
inline bool SameBits(const Vector3& a, const Vector3& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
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
