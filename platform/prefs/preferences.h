#pragma once

#include <string>
#include <string_view>

namespace engine {

// The process-wide store of integer preferences. Reads never fail: an absent key, a closed
// store or an unreadable value all give the caller's default.
class Preferences {
 public:
  // Closes any previous store. A corrupt file is moved aside and a fresh store takes its place.
  static bool Open(const std::string& path);
  static void Close();
  static bool IsOpen();
  // The file of the open store, empty when none is open.
  static std::string Path();
  // Why progress is not being saved (the file or its folder cannot be written, or a write
  // failed), empty while every change lands; for a message on screen and the exit status.
  static std::string SaveProblem();

  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace engine
