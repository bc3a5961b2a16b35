#pragma once

#include <memory>
#include <string>

namespace engine {

// One save has one writer: a second copy of the game on the same save folder (on the web, a
// second tab on the same storage) must not play on as if its progress were kept. Held from
// Take until destroyed; the system lets go of it when the process ends in any way.
//
// The desktop holds an advisory lock on the folder itself (save_folder_lock_posix.cpp); a
// platform without one provides Take in a file of its own.
class SaveFolderLock {
 public:
  enum class Outcome {
    Held,           // this copy has the folder to itself
    TakenElsewhere  // another copy holds it
  };

  // `lock` is set when the outcome is Held. Where the folder cannot be locked at all (a
  // file system without locks), the outcome is Held without one, after a warning: refusing
  // would lock the player out of a save nothing else uses.
  static Outcome Take(const std::string& folder, std::unique_ptr<SaveFolderLock>& lock);

  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

 private:
  explicit SaveFolderLock(int handle) : m_Handle(handle) {}
  int m_Handle;
};

}  // namespace engine
