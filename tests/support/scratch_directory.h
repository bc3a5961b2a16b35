#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace testsupport {

// A fresh folder under the system temp folder, removed with everything in it afterwards.
class ScratchDirectory {
 public:
  // A name still taken (by an earlier process of the same id that was killed before it
  // cleaned up, perhaps with a file it made read-only) is passed over, not reused.
  ScratchDirectory() {
    static std::atomic<int> counter{0};
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    do {
      m_Path = temp / ("legiontrail-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    } while (!std::filesystem::create_directory(m_Path));
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return m_Path; }
  std::string File(const std::string& name) const { return (m_Path / name).string(); }

 private:
  std::filesystem::path m_Path;
};

}  // namespace testsupport
