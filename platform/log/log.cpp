/*
 * Routes each log line through one shared sink and one shared minimum level. The level helpers all
 * go through Write, which drops lines below the minimum and hands the rest to the installed sink
 * or, with none, to stderr. LogCapture swaps in its own sink and puts the old one back when
 * destroyed, so nested captures must end in reverse order of creation.
 */
#include "platform/log/log.h"

#include <iostream>

namespace engine {
namespace {

// The function-local static is built on first use, so code that logs during static initialisation
// still finds a constructed sink.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

LogLevel& MinimumLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  if (level < MinimumLevel())
    return;
  LogLine line{level, std::string(text)};
  if (CurrentSink()) {
    CurrentSink()(line);
    return;
  }
  std::cerr << "[" << LevelName(level) << "] " << line.text << '\n';
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  // Moving from a std::function leaves it in an unspecified state, so the slot must be assigned
  // again before anyone logs.
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
  MinimumLevel() = level;
}

LogCapture::LogCapture() {
  // The sink holds this, so the capture must stay at its address while installed.
  m_Previous = Log::SetSink([this](const LogLine& line) { m_Lines.push_back(line); });
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(m_Previous));
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int count = 0;
  for (const LogLine& line : m_Lines)
    count += line.level == level && line.text == text;
  return count;
}

int LogCapture::Count(LogLevel level) const {
  int count = 0;
  for (const LogLine& line : m_Lines)
    count += line.level == level;
  return count;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const LogLine& line : m_Lines) {
    if (line.text.find(fragment) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace engine
