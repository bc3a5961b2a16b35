#pragma once

#include <iosfwd>
#include <string>

namespace app {

// Checks the designer data in `dataDir`: every problem goes to `out` as
// "file: field: problem" and the result is 2; otherwise a one-line summary and 0.
int CheckDataFolder(const std::string& dataDir, std::ostream& out);

}  // namespace app
