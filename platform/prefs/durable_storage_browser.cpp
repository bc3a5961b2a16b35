#include <emscripten.h>

#include "platform/prefs/durable_storage.h"

namespace engine {

// The page copies the save folder to IndexedDB (one copy at a time, the latest change
// always last); see web/page.js.
void WriteBackToDurableStorage() {
  EM_ASM({
    if (Module.writeBackSaves)
      Module.writeBackSaves();
  });
}

}  // namespace engine

// The page reports the storage refusing (or keeping again) the save folder.
extern "C" EMSCRIPTEN_KEEPALIVE void SetStorageProblem(const char* cause) {
  engine::SetDurableStorageProblem(cause ? cause : "");
}
