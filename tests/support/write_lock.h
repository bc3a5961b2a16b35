#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace testsupport {

// Takes write permission away for the length of one test. Mode bits do not bind the
// superuser; the immutable flag does, where the file system has it.
class WriteLock {
 public:
  WriteLock() = default;
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  ~WriteLock() {
    for (const std::filesystem::path& path : m_Locked) {
      if (m_Immutable)
        SetImmutable(path, false);
      else
        std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
  }

  // False when no way to lock is available here.
  bool Lock(const std::filesystem::path& path) {
    m_Immutable = geteuid() == 0;
    if (m_Immutable ? !SetImmutable(path, true) : !RemoveWrite(path))
      return false;
    m_Locked.push_back(path);
    return access(path.c_str(), W_OK) != 0;
  }

 private:
  static bool RemoveWrite(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove, error);
    return !error;
  }
  static bool SetImmutable(const std::filesystem::path& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
      return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
  }

  std::vector<std::filesystem::path> m_Locked;
  bool m_Immutable = false;
};

}  // namespace testsupport
