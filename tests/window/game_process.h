#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace testsupport {

// The game program run by a test, its standard output and error read line by line as they
// come. Asking it to stop is SIGTERM, which ends the run between frames with the progress
// saved and the exit code 128 + 15 of a run cut short.
//
// A timeout runs out only once that long has passed both on the clock and in the program's
// own processor time: a loaded machine slows the program down, and a test must not fail
// for being slow. A program that hangs without running is left to the test's time limit.
class GameProcess {
 public:
  class Deadline {
   public:
    Deadline(const GameProcess& game, std::chrono::seconds timeout);
    bool Passed() const;

   private:
    const GameProcess& m_Game;
    std::chrono::steady_clock::time_point m_WallEnd;
    double m_CpuEnd;
  };

  explicit GameProcess(const std::vector<std::string>& arguments);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Waits until some line seen so far (from `from` on) satisfies the test; its index, or -1
  // on timeout or when the program ended first.
  int WaitForLine(const std::function<bool(const std::string&)>& test, std::chrono::seconds timeout,
                  int from = 0);
  std::vector<std::string> Lines() const;
  // Waits for the program to end by itself; its exit status, or -1 when it had to be killed.
  int Wait(std::chrono::seconds timeout);
  // SIGTERM, then the exit status (as from waitpid); -1 when it had to be killed.
  int Stop(std::chrono::seconds grace = std::chrono::seconds(10));
  // Processor seconds the program has used so far (all its threads).
  double CpuSeconds() const;

 private:
  void Read(int fd);
  // Reaps the program once it has ended, or gives up at the deadline.
  bool Reap(const Deadline& deadline);

  pid_t m_Pid = -1;
  std::thread m_Reader;
  mutable std::mutex m_Mutex;
  std::condition_variable m_Changed;
  std::vector<std::string> m_Lines;
  bool m_Ended = false;
  int m_Status = -1;
  bool m_Reaped = false;
};

// Runs a shell command and returns its standard output.
std::string CommandOutput(const std::string& command);

}  // namespace testsupport
