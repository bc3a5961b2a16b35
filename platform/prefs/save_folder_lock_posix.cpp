#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log/log.h"
#include "platform/prefs/quoted.h"
#include "platform/prefs/save_folder_lock.h"

namespace engine {
namespace {

SaveFolderLock::Outcome PlayUnlocked(const std::string& folder, int error) {
  Log::Warning("could not lock the save folder " + Quoted(folder) + " (" + std::strerror(error) +
               "); a second copy of the game would not be kept out");
  return SaveFolderLock::Outcome::Held;
}

}  // namespace

// The folder, not a file in it: a read-only folder can be locked too, and no file is left
// behind. The lock belongs to this opening of the folder, so a second copy in the same
// process is kept out as well.
SaveFolderLock::Outcome SaveFolderLock::Take(const std::string& folder,
                                             std::unique_ptr<SaveFolderLock>& lock) {
  lock.reset();
  const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0)
    return PlayUnlocked(folder, errno);
  if (flock(handle, LOCK_EX | LOCK_NB) == 0) {
    lock.reset(new SaveFolderLock(handle));
    return Outcome::Held;
  }
  const int error = errno;
  close(handle);
  if (error == EWOULDBLOCK)
    return Outcome::TakenElsewhere;
  return PlayUnlocked(folder, error);
}

SaveFolderLock::~SaveFolderLock() {
  close(m_Handle);
}

}  // namespace engine
