#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// The real legiontrail program run as a child process, with its output captured.
class ProgramRun {
 public:
  // Starts `program` (by default the one built beside the tests) with these arguments.
  explicit ProgramRun(const std::vector<std::string>& arguments,
                      const std::string& program = LT_PROGRAM);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  pid_t pid() const { return m_Pid; }
  // Calls `onLine` for every line the program writes to stderr, while it runs.
  void ReadErrorLines(const std::function<void(const std::string&)>& onLine);
  // Sends SIGKILL after `milliseconds`, unless the program has ended by then.
  void KillAfter(int milliseconds);
  // Waits for the end; the exit status, or 128 + the signal that ended it.
  int Wait();
  const std::string& out() const { return m_Out; }
  const std::string& err() const { return m_Err; }

 private:
  // Waits up to `timeoutMilliseconds` (-1: for ever) for output and reads what came; false
  // once both pipes are closed.
  bool Pump(int timeoutMilliseconds);

  pid_t m_Pid = -1;
  int m_Pipes[2] = {-1, -1};
  bool m_Open[2] = {false, false};
  std::string m_Out;
  std::string m_Err;
  int m_Status = -1;
};

// Arguments for a headless autoplay run with the shipped data and a JSON report on stdout.
std::vector<std::string> AutoplayArguments(const std::filesystem::path& saveDir, int attempts,
                                           int seed);

}  // namespace testsupport
