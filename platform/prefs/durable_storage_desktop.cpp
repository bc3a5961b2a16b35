#include "platform/prefs/durable_storage.h"

namespace engine {

// SQLite has committed the change to the file itself.
void WriteBackToDurableStorage() {}

}  // namespace engine
