#pragma once

#include <iosfwd>
#include <string>

namespace app {

// Makes `dataDir` the data folder and checks all of it. Every problem goes to `problems`
// as "file: field: problem"; returns the number of files read, or -1 when any is unsound.
int UseSoundDataFolder(const std::string& dataDir, std::ostream& problems);

// --validate-data: the problems and 2, or a one-line summary and 0, on `out`.
int CheckDataFolder(const std::string& dataDir, std::ostream& out);

}  // namespace app
