// Before any test runs, the user's home and data folders are the suite's own (see
// tests/CMakeLists.txt), so a test that forgets its temporary save folder cannot touch a
// player's progress; user_home_untouched then finds what it wrote.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

const bool kHomeMoved = [] {
  const std::string home = LT_TEST_HOME;
  std::error_code ignored;
  std::filesystem::create_directories(home, ignored);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  return true;
}();

}  // namespace
