#include "platform/services/json_lines_analytics_sink.h"

#include <nlohmann/json.hpp>

#include "platform/log/log.h"

namespace engine {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(const std::string& path)
    : m_Path(path), m_File(path, std::ios::app) {
  if (!m_File)
    Log::Error("could not open analytics file " + path);
}

void JsonLinesAnalyticsSink::Progression(ProgressionStatus status, const std::string& name) {
  const nlohmann::json event = {
      {"event", "progression"}, {"status", ToString(status)}, {"name", name}};
  // Names are not checked for UTF-8; a bad byte must cost a character, not the game.
  m_File << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  m_File.flush();
  if (!m_File)
    Log::Error("could not write analytics event to " + m_Path);
}

}  // namespace engine
