#pragma once

#include <map>
#include <string>

namespace testsupport {

// Every saved value of a preferences file, read beside the running game without writing.
std::map<std::string, int> ReadPrefs(const std::string& file);

}  // namespace testsupport
