#pragma once

#include <deque>
#include <string>

#include "platform/services/analytics_sink.h"

namespace engine {

// Appends one JSON object per event to a file, written at once so a crash loses nothing.
// Only a regular file is written: a pipe or a device could block the game or swallow the
// events. An event that cannot be written (the disk is full) waits, and goes before the
// next event that can.
class JsonLinesAnalyticsSink : public AnalyticsSink {
 public:
  explicit JsonLinesAnalyticsSink(const std::string& path);
  ~JsonLinesAnalyticsSink() override;
  JsonLinesAnalyticsSink(const JsonLinesAnalyticsSink&) = delete;
  JsonLinesAnalyticsSink& operator=(const JsonLinesAnalyticsSink&) = delete;

  bool IsOpen() const { return m_File >= 0; }
  void Progression(ProgressionStatus status, const std::string& name) override;

 private:
  void Open();
  // Writes the waiting lines, oldest first, until one fails.
  void WriteWaiting();
  // One whole line or nothing: a failed write is cut off again.
  bool Append(const std::string& line);

  std::string m_Path;
  int m_File = -1;
  bool m_AtLineStart = true;  // an earlier writer may have left a line unfinished
  bool m_Failing = false;
  std::deque<std::string> m_Waiting;
  bool m_Dropping = false;  // the waiting lines reached their bound
};

}  // namespace engine
