#pragma once

#include "app/run_options.h"

namespace app {

// One run of the program: services up, the first scene loaded, frames run, all shut down.
// Returns the exit code: 0, 1 when the save folder is unusable, 2 on bad designer data.
int RunGame(const RunOptions& options);

}  // namespace app
