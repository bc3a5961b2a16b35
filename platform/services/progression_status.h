#pragma once

#include <string_view>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete" or "fail", as written to analytics.
std::string_view ToString(ProgressionStatus status);

}  // namespace engine
