/*
 * Classifies what a path names by its POSIX stat mode, as a FileKind or as a phrase. stat follows
 * symbolic links, so a link is judged by its target.
 */
#include "platform/io/file_kind.h"

#include <sys/stat.h>

namespace engine {

FileKind KindOfFile(const std::string& path) {
  struct stat status {};
  // Any stat failure reads as Missing, including a dangling link or a parent folder that may not
  // be searched.
  if (stat(path.c_str(), &status) != 0)
    return FileKind::Missing;
  if (S_ISREG(status.st_mode))
    return FileKind::Regular;
  return S_ISDIR(status.st_mode) ? FileKind::Folder : FileKind::Other;
}

std::string DescribeFileMode(mode_t mode) {
  if (S_ISREG(mode))
    return "a file";
  if (S_ISDIR(mode))
    return "a folder";
  if (S_ISFIFO(mode))
    return "a named pipe";
  if (S_ISCHR(mode))
    return "a character device";
  if (S_ISBLK(mode))
    return "a block device";
  if (S_ISSOCK(mode))
    return "a socket";
  return "something that is not a file";
}

std::string DescribeFile(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0)
    return "nothing";
  return DescribeFileMode(status.st_mode);
}

}  // namespace engine
