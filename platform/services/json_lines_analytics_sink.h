#pragma once

#include <fstream>
#include <string>

#include "platform/services/analytics_sink.h"

namespace engine {

// Appends one JSON object per event to a file, flushed at once so a crash loses nothing.
class JsonLinesAnalyticsSink : public AnalyticsSink {
 public:
  explicit JsonLinesAnalyticsSink(const std::string& path);

  bool IsOpen() const { return m_File.is_open(); }
  void Progression(ProgressionStatus status, const std::string& name) override;

 private:
  std::string m_Path;
  std::ofstream m_File;
};

}  // namespace engine
