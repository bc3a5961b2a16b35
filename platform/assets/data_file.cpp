#include "platform/assets/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/io/file_kind.h"

namespace engine {
namespace {

class OpenFile {
 public:
  explicit OpenFile(int fd) : m_Fd(fd) {}
  ~OpenFile() {
    if (m_Fd >= 0)
      close(m_Fd);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return m_Fd; }

 private:
  int m_Fd;
};

}  // namespace

DataFileRead ReadDataFile(const std::filesystem::path& full, const std::filesystem::path& folder) {
  DataFileRead result;
  std::string& problem = result.problem;
  // Non-blocking, so that a named pipe cannot stall the open; the kind is then judged on
  // what was opened, not on an earlier look that the file could have changed since.
  OpenFile file(open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.fd() < 0) {
    const int error = errno;
    result.missing = error == ENOENT || error == ENOTDIR;
    if (result.missing)
      problem = "file not found in " + folder.string();
    else
      problem = "cannot read the file in " + folder.string() + ": " + std::strerror(error);
    return result;
  }
  struct stat status {};
  if (fstat(file.fd(), &status) != 0) {
    problem = "cannot read the file in " + folder.string() + ": " + std::strerror(errno);
    return result;
  }
  if (S_ISDIR(status.st_mode)) {
    problem = "expected a file, found a folder in " + folder.string();
    return result;
  }
  if (!S_ISREG(status.st_mode)) {
    problem = "expected a regular file, found " + DescribeFileMode(status.st_mode) + " in " +
              folder.string();
    return result;
  }
  const auto tooLarge = [&](std::uintmax_t bytes) {
    problem = "expected a file of at most " + std::to_string(kMostDataFileBytes) +
              " bytes, found " + std::to_string(bytes) + " bytes";
  };
  if (static_cast<std::uintmax_t>(status.st_size) > kMostDataFileBytes) {
    tooLarge(static_cast<std::uintmax_t>(status.st_size));
    return result;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(file.fd(), buffer, sizeof buffer);
    if (got == 0)
      break;
    if (got < 0) {
      if (errno == EINTR)
        continue;
      problem = "cannot read the file in " + folder.string() + ": " + std::strerror(errno);
      return result;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
    // A file that grows while it is read is held to the same limit.
    if (bytes.size() > kMostDataFileBytes) {
      tooLarge(bytes.size());
      return result;
    }
  }
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace engine
