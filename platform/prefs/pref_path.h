#pragma once

#include <string>

namespace engine {

// The per-user folder for saved data, created if needed; "." when the platform has none.
std::string DefaultPreferenceDirectory();

}  // namespace engine
