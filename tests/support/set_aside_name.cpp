/*
 * Checks a name from left to right, cutting each matched piece off the front of the view; what is
 * left at the end decides the answer.
 */
#include "support/set_aside_name.h"

#include <cctype>

namespace testsupport {
namespace {

bool IsDigit(char c) {
  // isdigit is undefined for the negative values a plain char can hold, hence the cast.
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Drops `part` from the front of `text` when it is there.
bool Take(std::string_view& text, std::string_view part) {
  if (!text.starts_with(part))
    return false;
  text.remove_prefix(part.size());
  return true;
}

}  // namespace

bool IsSetAsideName(std::string_view name, std::string_view file, bool orItsLogs) {
  if (!Take(name, file) || !Take(name, ".corrupt-"))
    return false;
  // '#' stands for one digit; T and Z must match themselves.
  constexpr std::string_view stamp = "########T######Z";
  if (name.size() < stamp.size())
    return false;
  for (size_t i = 0; i < stamp.size(); ++i) {
    if (stamp[i] == '#' ? !IsDigit(name[i]) : name[i] != stamp[i])
      return false;
  }
  name.remove_prefix(stamp.size());
  // A dash starts a counter only before a digit, so "-wal" stays whole for the last check.
  if (name.size() >= 2 && name[0] == '-' && IsDigit(name[1])) {
    name.remove_prefix(1);
    while (!name.empty() && IsDigit(name.front()))
      name.remove_prefix(1);
  }
  return name.empty() || (orItsLogs && (name == "-wal" || name == "-shm"));
}

}  // namespace testsupport
