/*
 * Changes the environment variables that decide where preferences live and checks the folder
 * DefaultPreferenceDirectory picks. ScopedEnvironment puts the old values back when a test ends,
 * so that the tests do not affect each other.
 */
#include "platform/prefs/pref_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "platform/log/log.h"
#include "support/scratch_directory.h"

namespace engine {
namespace {

// Sets or unsets one environment variable for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : m_Name(name) {
    if (const char* old = getenv(name))
      m_Old = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnvironment() { m_Old ? setenv(m_Name, m_Old->c_str(), 1) : unsetenv(m_Name); }

 private:
  // Kept as a pointer and read again in the destructor, so the name must outlive the object; the
  // tests pass literals.
  const char* m_Name;
  std::optional<std::string> m_Old;
};

TEST(PrefPathTest, UsesAndCreatesTheUserDataFolder) {
  testsupport::ScratchDirectory dir;
  ScopedEnvironment data("XDG_DATA_HOME", dir.Path().c_str());
  const std::string path = DefaultPreferenceDirectory();
  // With a start position of 0, rfind can match only at the very beginning, which makes this a
  // prefix test.
  EXPECT_EQ(path.rfind(dir.Path().string(), 0), 0u) << path;
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(PrefPathTest, FallsBackToTheCurrentFolderWithAWarning) {
  ScopedEnvironment data("XDG_DATA_HOME", nullptr);
  ScopedEnvironment home("HOME", nullptr);
  LogCapture log;
  EXPECT_EQ(DefaultPreferenceDirectory(), ".");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine
