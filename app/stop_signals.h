#pragma once

#include <string>

namespace app {

// SIGINT and SIGTERM end a run between frames instead of killing it: the loops stop, the
// progress is kept, the report of the attempts so far is printed and the exit code says the
// run was cut short. Installed after the window, so that it replaces the window library's
// own handling (which would end the run as if the player had closed the window).
void InstallStopSignals();
// The signal that asked the run to stop, or 0.
int StopSignal();
// The exit code of a run the signal cut short: 128 + the signal, as a shell reports it.
int StoppedExitCode(int signal);
std::string SignalName(int signal);

}  // namespace app
