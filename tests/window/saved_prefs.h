#pragma once

#include <map>
#include <string>

// Every saved value of a preferences file, read beside the running game without writing.
std::map<std::string, int> ReadPrefs(const std::string& file);
