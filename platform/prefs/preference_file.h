#pragma once

#include <string>

#include "platform/prefs/sqlite_handles.h"

namespace engine {

// The preference database as the game found it at start.
struct PreferenceFile {
  // Null when nothing could be read: there was no file yet and none can be made, or the
  // name is taken by something that is not a file.
  SqliteConnection db;
  // Why the file cannot be used at all, empty when it can; then nothing else is set.
  std::string failure;
  // Why changes cannot reach the file, empty when they can.
  std::string writeProblem;
};

// Opens the file for reading and writing, creating it and its folder where needed. A
// damaged file, or one of another program's, is moved aside and a fresh one takes its place.
PreferenceFile OpenPreferenceFile(const std::string& path);

}  // namespace engine
