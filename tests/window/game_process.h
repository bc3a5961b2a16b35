#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

// The game program run by a test, its standard output and error read line by line as they
// come. Asking it to stop is SIGTERM, which ends the run between frames with the progress
// saved and the exit code 128 + 15 of a run cut short.
class GameProcess {
 public:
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

 private:
  void Read(int fd);
  // Reaps the program once it has ended, or gives up at the deadline.
  bool Reap(std::chrono::steady_clock::time_point deadline);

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
