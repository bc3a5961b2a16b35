/*
 * Starts a child process with its stdout and stderr on two pipes and gathers each into its own
 * string. Reading goes through Pump, which the line reader and the timed kill call in a loop until
 * both pipes close or the deadline passes. Wait drains the pipes through the line reader, then
 * reaps the child and keeps its status, by which the destructor knows whether a child is left to
 * kill.
 */
#include "support/program_run.h"

#include "support/scene_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testsupport {
namespace {

// Appends what the pipe holds now; false once it is closed.
bool ReadAvailable(int fd, std::string& into) {
  char buffer[4096];
  ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) {
    into.append(buffer, static_cast<size_t>(got));
    return true;
  }
  return got < 0 && errno == EINTR;
}

}  // namespace

ProgramRun::ProgramRun(const std::vector<std::string>& arguments, const std::string& program) {
  int out[2];
  int err[2];
  // Close-on-exec drops these descriptors in the child at execv; the dup2 copies don't carry the
  // flag, so its stdout and stderr stay open.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("cannot make pipes for the program");
  std::vector<char*> argv;
  std::vector<std::string> copies = arguments;
  copies.insert(copies.begin(), program);
  for (std::string& argument : copies)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  m_Pid = fork();
  if (m_Pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // If the parent kept a write end, its reads would never meet end of file and Pump(-1) could wait
  // for ever.
  close(out[1]);
  close(err[1]);
  m_Pipes[0] = out[0];
  m_Pipes[1] = err[0];
  m_Open[0] = m_Open[1] = true;
  if (m_Pid < 0)
    throw std::runtime_error("cannot start the program");
}

ProgramRun::~ProgramRun() {
  if (m_Status < 0 && m_Pid > 0) {
    kill(m_Pid, SIGKILL);
    Wait();
  }
  close(m_Pipes[0]);
  close(m_Pipes[1]);
}

bool ProgramRun::Pump(int timeoutMilliseconds) {
  // poll ignores an entry with a negative descriptor, so a pipe already at its end can't wake it
  // again.
  pollfd fds[2] = {{m_Open[0] ? m_Pipes[0] : -1, POLLIN, 0},
                   {m_Open[1] ? m_Pipes[1] : -1, POLLIN, 0}};
  if (!m_Open[0] && !m_Open[1])
    return false;
  if (poll(fds, 2, timeoutMilliseconds) < 0 && errno != EINTR)
    return false;
  for (int i = 0; i < 2; ++i) {
    if (m_Open[i] && fds[i].revents != 0 && !ReadAvailable(m_Pipes[i], i == 0 ? m_Out : m_Err))
      m_Open[i] = false;
  }
  return true;
}

void ProgramRun::ReadErrorLines(const std::function<void(const std::string&)>& onLine) {
  size_t delivered = 0;
  for (bool open = true; open;) {
    open = Pump(-1);
    for (size_t end; (end = m_Err.find('\n', delivered)) != std::string::npos; delivered = end + 1)
      onLine(m_Err.substr(delivered, end - delivered));
  }
}

void ProgramRun::KillAfter(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      kill(m_Pid, SIGKILL);
      return;
    }
    if (!Pump(static_cast<int>(left)))
      return;  // ended on its own
  }
}

int ProgramRun::Wait() {
  if (m_Status >= 0)
    return m_Status;
  // The pipes are drained before waitpid, because a child blocked on a full pipe would never exit.
  ReadErrorLines([](const std::string&) {});
  int status = 0;
  while (waitpid(m_Pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by SIGKILL (9) gives 137; one that exits with 3 gives 3.
  m_Status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  return m_Status;
}

std::vector<std::string> AutoplayArguments(const std::filesystem::path& saveDir, int attempts,
                                           int seed) {
  return {"--headless",
          "--autoplay",
          std::to_string(attempts),
          "--seed",
          std::to_string(seed),
          "--save-dir",
          saveDir.string(),
          "--data-dir",
          DataDir().string(),
          "--report",
          "json"};
}

}  // namespace testsupport
