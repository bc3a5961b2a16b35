#pragma once

#include <optional>
#include <string>

namespace engine {

// Renames a damaged file to "<path>.corrupt-<UTC time>" (never over an earlier one) so that a
// fresh file can take its place, with its "-wal" and "-shm" files beside it. Returns the new
// name, or nothing (logged) if it stayed put.
std::optional<std::string> SetAsideCorruptFile(const std::string& path);

}  // namespace engine
