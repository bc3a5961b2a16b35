#include "platform/prefs/set_aside_corrupt_file.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "platform/log/log.h"

namespace engine {
namespace {

std::string UtcTimestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[sizeof "YYYYMMDDTHHMMSSZ"];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool Taken(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// A rename replaces its target, so an earlier damaged file from the same second needs a new name.
std::string FreeName(const std::string& path) {
  const std::string base = path + ".corrupt-" + UtcTimestamp();
  std::string name = base;
  for (int n = 2; Taken(name); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

std::optional<std::string> SetAsideCorruptFile(const std::string& path) {
  const std::string aside = FreeName(path);
  std::error_code error;
  std::filesystem::rename(path, aside, error);
  if (error) {
    Log::Error("could not move " + path + " to " + aside + ": " + error.message());
    return std::nullopt;
  }
  // The log and its index belong to the damaged file: left behind, a fresh file of the same
  // name could take them for its own, and whoever looks into the damage needs them.
  for (const char* sidecar : {"-wal", "-shm"}) {
    if (!Taken(path + sidecar))
      continue;
    std::filesystem::rename(path + sidecar, aside + sidecar, error);
    if (error)
      Log::Error("could not move " + path + sidecar + " to " + aside + sidecar + ": " +
                 error.message());
  }
  return aside;
}

}  // namespace engine
