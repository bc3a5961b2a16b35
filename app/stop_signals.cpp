/*
 * The handler only stores the signal's number in a global, which StopSignal reads back for code
 * that polls it.
 */
#include "app/stop_signals.h"

#include <csignal>
#include <string>

namespace app {
namespace {

// This type can be written in a handler while ordinary code reads it.
volatile std::sig_atomic_t g_StopSignal = 0;

void RememberStopSignal(int signal) {
  g_StopSignal = signal;
}

}  // namespace

void InstallStopSignals() {
  g_StopSignal = 0;
  struct sigaction action {};
  action.sa_handler = RememberStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() {
  return g_StopSignal;
}

int StoppedExitCode(int signal) {
  // SIGINT (2) gives 130, SIGTERM (15) gives 143.
  return 128 + signal;
}

std::string SignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    default:
      return "signal " + std::to_string(signal);
  }
}

}  // namespace app
