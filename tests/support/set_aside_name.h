#pragma once

#include <string_view>

namespace testsupport {

// Whether `name` is what the preferences give a damaged `file` they move aside:
// file + ".corrupt-" + a UTC stamp such as 20261224T030000Z + an optional "-2", "-3", ...;
// with `orItsLogs`, also those names + "-wal" or "-shm", the write-ahead files moved with it.
// Matched by hand: GCC 12 warns inside <regex> in sanitizer builds.
bool IsSetAsideName(std::string_view name, std::string_view file, bool orItsLogs = false);

}  // namespace testsupport
