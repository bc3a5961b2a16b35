#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Designer files are read whole at start. A size far beyond any hand-made file keeps a
// mistaken or generated file from costing gigabytes and seconds before the game says no.
constexpr std::uintmax_t kMostDataFileBytes = 4 * 1024 * 1024;

struct DataFileRead {
  std::optional<std::string> bytes;
  bool missing = false;  // nothing at the path
  std::string problem;   // what was expected and found, when there are no bytes
};

// The bytes of a regular file of at most kMostDataFileBytes. Anything else (missing, a
// folder, a pipe or device that would block or never end, too large, unreadable) gives no
// bytes and a problem naming `folder` where useful.
DataFileRead ReadDataFile(const std::filesystem::path& full, const std::filesystem::path& folder);

}  // namespace engine
