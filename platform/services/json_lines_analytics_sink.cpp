#include "platform/services/json_lines_analytics_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/io/file_kind.h"
#include "platform/log/log.h"

namespace engine {
namespace {

// A session sends a few events a minute; a disk full for hours must not fill the memory.
constexpr std::size_t kMostWaitingEvents = 10000;

}  // namespace

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(const std::string& path) : m_Path(path) {
  Open();
}

JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() {
  if (m_File >= 0)
    close(m_File);
}

void JsonLinesAnalyticsSink::Open() {
  // Looked at before opening: opening a pipe for writing can wait for a reader. Opened
  // without waiting all the same, and judged again on what was opened.
  const FileKind kind = KindOfFile(m_Path);
  if (kind == FileKind::Regular || kind == FileKind::Missing) {
    m_File = open(m_Path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (m_File < 0) {
      Log::Error("could not open analytics file " + m_Path + ": " + std::strerror(errno));
      return;
    }
  }
  struct stat status {};
  if (m_File < 0 || fstat(m_File, &status) != 0 || !S_ISREG(status.st_mode)) {
    Log::Error("analytics file " + m_Path + " is " + DescribeFile(m_Path) +
               ", not a file; this session's events are not recorded");
    if (m_File >= 0)
      close(m_File);
    m_File = -1;
    return;
  }
  char last = '\n';
  if (status.st_size > 0 && pread(m_File, &last, 1, status.st_size - 1) == 1)
    m_AtLineStart = last == '\n';
}

void JsonLinesAnalyticsSink::Progression(ProgressionStatus status, const std::string& name) {
  if (m_File < 0) {
    Log::Error("could not write analytics event to " + m_Path + ": the file is not open");
    return;
  }
  const nlohmann::json event = {
      {"event", "progression"}, {"status", ToString(status)}, {"name", name}};
  if (m_Waiting.size() >= kMostWaitingEvents) {
    if (!m_Dropping)
      Log::Error("analytics: " + std::to_string(m_Waiting.size()) + " events wait for " + m_Path +
                 "; dropping the oldest from now on");
    m_Dropping = true;
    m_Waiting.pop_front();
  }
  // Names are not checked for UTF-8; a bad byte must cost a character, not the game.
  m_Waiting.push_back(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  WriteWaiting();
}

void JsonLinesAnalyticsSink::WriteWaiting() {
  while (!m_Waiting.empty()) {
    if (!Append(m_Waiting.front()))
      return;
    m_Waiting.pop_front();
  }
  if (m_Failing)
    Log::Info("analytics: events reach " + m_Path + " again");
  m_Failing = false;
  m_Dropping = false;
}

bool JsonLinesAnalyticsSink::Append(const std::string& line) {
  const std::string text = (m_AtLineStart ? "" : "\n") + line + "\n";
  struct stat before {};
  const bool sized = fstat(m_File, &before) == 0;
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t done = write(m_File, text.data() + written, text.size() - written);
    if (done < 0 && errno == EINTR)
      continue;
    if (done <= 0) {
      const std::string reason = done < 0 ? std::strerror(errno) : "nothing was written";
      // The piece that made it would glue the next line onto half of this one.
      if (written > 0 && !(sized && ftruncate(m_File, before.st_size) == 0))
        m_AtLineStart = false;
      if (!m_Failing)
        Log::Error("could not write analytics event to " + m_Path + ": " + reason +
                   "; it waits for the next event");
      m_Failing = true;
      return false;
    }
    written += static_cast<std::size_t>(done);
  }
  m_AtLineStart = true;
  return true;
}

}  // namespace engine
