#pragma once

#include <string>

namespace engine {

// Where the save folder is not on a disk of its own but a copy of the browser's storage,
// every committed change must be written back there; on the desktop the file already is
// the storage and this does nothing.
void WriteBackToDurableStorage();

// Why the storage behind the save folder refuses to keep progress (the browser's private
// mode, storage denied or full), empty while it keeps it. The page sets it.
void SetDurableStorageProblem(const std::string& cause);
const std::string& DurableStorageProblem();

}  // namespace engine
