#pragma once

#include <string>
#include <string_view>

namespace engine {

// A file name or key in single quotes, for a message.
inline std::string Quoted(std::string_view text) {
  // Appended rather than "'" + ...: GCC 12 warns falsely (-Wrestrict) on that form at -O3.
  std::string quoted = "'";
  quoted.append(text).append("'");
  return quoted;
}

}  // namespace engine
