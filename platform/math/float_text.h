#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole text as a float in plain decimal notation ("12", "-0.5", "1e3"), or nothing.
std::optional<float> ParseFloat(std::string_view text);
// The shortest text that reads back as the same float.
std::string ShortestFloatText(float value);

}  // namespace engine
