/*
 * Runs a program as a child process and collects its output through a pipe. A reader thread adds
 * lines to a list under a mutex and signals each one, while the test's thread searches the list,
 * waits for more or ends the program. The child is reaped once, after which its stored status is
 * returned.
 */
#include "window/game_process.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

GameProcess::GameProcess(const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0)
    throw std::runtime_error("no pipe");
  m_Pid = fork();
  if (m_Pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit leaves the buffers and exit handlers copied from the
    // parent alone.
    _exit(127);
  }
  // The parent must drop its write end, or the reader would never see the end of the output.
  close(pipeEnds[1]);
  m_Reader = std::thread([this, fd = pipeEnds[0]] { Read(fd); });
}

GameProcess::~GameProcess() {
  // Stopping comes before joining, because the reader runs until the pipe's write end is closed.
  Stop(std::chrono::seconds(5));
  if (m_Reader.joinable())
    m_Reader.join();
}

void GameProcess::Read(int fd) {
  FILE* in = fdopen(fd, "r");
  std::array<char, 4096> buffer;
  while (fgets(buffer.data(), buffer.size(), in)) {
    // A line longer than 4095 characters arrives as several entries.
    std::string line(buffer.data());
    if (!line.empty() && line.back() == '\n')
      line.pop_back();
    std::lock_guard lock(m_Mutex);
    m_Lines.push_back(line);
    m_Changed.notify_all();
  }
  fclose(in);
  std::lock_guard lock(m_Mutex);
  m_Ended = true;
  m_Changed.notify_all();
}

GameProcess::Deadline::Deadline(const GameProcess& game, std::chrono::seconds timeout)
    : m_Game(game),
      m_WallEnd(std::chrono::steady_clock::now() + timeout),
      m_CpuEnd(game.CpuSeconds() + static_cast<double>(timeout.count())) {}

bool GameProcess::Deadline::Passed() const {
  // With a timeout of 5 and 1 processor second already used, this needs 5 seconds on the clock and
  // a processor total of 6. An ended program counts as infinite, leaving only the clock.
  return std::chrono::steady_clock::now() >= m_WallEnd && m_Game.CpuSeconds() >= m_CpuEnd;
}

double GameProcess::CpuSeconds() const {
  std::ifstream stat("/proc/" + std::to_string(m_Pid) + "/stat");
  // If the file cannot be read, the text is empty, the parsing below fails and the result is
  // infinity.
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // The name in brackets may hold spaces; after it come the state, then nine fields, then
  // user and system time.
  std::istringstream fields(text.substr(std::min(text.rfind(')') + 1, text.size())));
  std::string state;
  std::string field;
  fields >> state;
  // State is field 3 and user time field 14, so the ten fields 4 to 13 are dropped.
  for (int skipped = 0; skipped < 10 && fields >> field; ++skipped) {
  }
  long long user = 0;
  long long system = 0;
  // Ended (a zombie until reaped) or gone: no more time will pass.
  if (state == "Z" || state == "X" || !(fields >> user >> system))
    return std::numeric_limits<double>::infinity();
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int GameProcess::WaitForLine(const std::function<bool(const std::string&)>& test,
                             std::chrono::seconds timeout, int from) {
  const Deadline deadline(*this, timeout);
  std::unique_lock lock(m_Mutex);
  // Kept across waits, so each line is tested once.
  std::size_t checked = static_cast<std::size_t>(std::max(from, 0));
  for (;;) {
    for (; checked < m_Lines.size(); ++checked) {
      if (test(m_Lines[checked]))
        return static_cast<int>(checked);
    }
    // Checked after the lines, so a match in the last output still counts.
    if (m_Ended)
      return -1;
    // Waking every 200 ms lets the deadline run out while the program is silent.
    if (m_Changed.wait_for(lock, std::chrono::milliseconds(200)) == std::cv_status::timeout &&
        deadline.Passed())
      return -1;
  }
}

std::vector<std::string> GameProcess::Lines() const {
  std::lock_guard lock(m_Mutex);
  return m_Lines;
}

bool GameProcess::Reap(const Deadline& deadline) {
  int status = 0;
  while (waitpid(m_Pid, &status, WNOHANG) == 0) {
    if (deadline.Passed())
      return false;
    usleep(20000);
  }
  m_Reaped = true;
  // This is waitpid's encoded status, not the plain exit code: on Linux, exit code 3 is stored as
  // 768.
  m_Status = status;
  return true;
}

int GameProcess::Wait(std::chrono::seconds timeout) {
  if (m_Reaped || m_Pid <= 0)
    return m_Status;
  // On timeout the program gets SIGTERM and Stop's default grace, so the result may be the status
  // of that ending.
  if (!Reap(Deadline(*this, timeout)))
    return Stop();
  // Once the reader is done, Lines() holds the complete output.
  if (m_Reader.joinable())
    m_Reader.join();
  return m_Status;
}

int GameProcess::Stop(std::chrono::seconds grace) {
  if (m_Reaped || m_Pid <= 0)
    return m_Status;
  kill(m_Pid, SIGTERM);
  if (Reap(Deadline(*this, grace)))
    return m_Status;
  kill(m_Pid, SIGKILL);
  // SIGKILL cannot be caught or ignored, so this wait needs no deadline.
  waitpid(m_Pid, nullptr, 0);
  m_Reaped = true;
  return m_Status = -1;
}

std::string CommandOutput(const std::string& command) {
  std::string out;
  // If the shell cannot be started, the result is empty.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe))
      out += buffer.data();
    pclose(pipe);
  }
  return out;
}

}  // namespace testsupport
