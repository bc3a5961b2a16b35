#pragma once

#include <optional>

#include "app/run_options.h"

namespace app {

// One run of the program: services up, the first scene loaded, frames run, all shut down.
// Returns the exit code: 0, 1 when the save folder is unusable or the session's progress
// could not be saved, 2 on bad designer data.
int RunGame(const RunOptions& options);

// The two ends of RunGame, for benchmarks that run the frames themselves. StartGame brings
// the services up, puts the checked data in use and loads the first scene; it returns
// RunGame's exit code when the game cannot start (the reason is on stderr), nothing when
// the game is ready for frames. StopGame shuts every scene and service down.
std::optional<int> StartGame(const RunOptions& options);
void StopGame();
// Ends a game that StartGame began: says when its progress was not saved, then StopGame.
// Returns exitCode, or 1 in its place when the progress was not saved.
int EndGame(int exitCode);

}  // namespace app
