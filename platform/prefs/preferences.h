#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/commit.h"

namespace engine {

// The process-wide store of integer preferences. Reads never fail: an absent key, a closed
// store or an unreadable value all give the caller's default. Changes made with
// Commit::AtFrameEnd are written together when the frame ends.
class Preferences {
 public:
  // Closes any previous store. A corrupt file is moved aside and a fresh store takes its place.
  static bool Open(const std::string& path);
  // Why the last Open failed, naming the cause; empty after one that succeeded.
  static std::string OpenFailure();
  // Writes what still waits, then closes.
  static void Close();
  static bool IsOpen();
  // The file of the open store, empty when none is open.
  static std::string Path();
  // Why progress is not being saved (the file or its folder cannot be written, or the last
  // write failed and waits for the next), empty while every change lands; for a message on
  // screen and the exit status.
  static std::string SaveProblem();
  // That problem in a few words without the file's path, empty exactly when it is.
  static std::string SaveProblemCause();

  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value, Commit commit = Commit::Now);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Raised by everything that can change what a read gives: a write, a deletion, opening
  // or closing a store. A value read while it stays the same is what a read would give now.
  static std::uint64_t changes();
  // Writes the changes that wait; the frame loop calls it at the end of every frame.
  static void CommitPending();
  // The same at the end of a session, waiting longer for another program's lock since
  // nothing comes after it. False when changes are still not in the file.
  static bool CommitBeforeQuit();
};

}  // namespace engine
