#pragma once

#include <cstdint>

namespace testsupport {

// Repeatable numbers in [0, range) for laying out test units: the same on every machine and
// independent of the game's shared random generator.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : m_State(seed) {}
  float operator()(float range) {
    m_State = m_State * 1664525u + 1013904223u;
    return static_cast<float>(m_State >> 8) / static_cast<float>(1u << 24) * range;
  }

 private:
  std::uint32_t m_State;
};

}  // namespace testsupport
