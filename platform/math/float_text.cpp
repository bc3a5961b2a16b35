#include "platform/math/float_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {

// libc++ before 14 (the browser toolchain's) has no floating-point from_chars / to_chars;
// there the C library does the same work under the same rules.
#if defined(__cpp_lib_to_chars)

std::optional<float> ParseFloat(std::string_view text) {
  float number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size())
    return std::nullopt;
  return number;
}

std::string ShortestFloatText(float value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  return {text, result.ptr};
}

#else

std::optional<float> ParseFloat(std::string_view text) {
  // from_chars takes no leading space, sign '+' or hexadecimal; strtof would.
  if (text.empty() || text.front() == ' ' || text.front() == '\t' || text.front() == '+' ||
      text.find_first_of("xX") != std::string_view::npos)
    return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  const float number = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size())
    return std::nullopt;
  return number;
}

std::string ShortestFloatText(float value) {
  char text[32];
  for (int digits = 1; digits < 10; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value)
      break;
  }
  return text;
}

#endif

}  // namespace engine
