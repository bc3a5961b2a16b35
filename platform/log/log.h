#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// Leveled log. Lines go to stderr unless a sink is installed (tests read them).
class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Returns the previous sink so that a scoped capture can restore it.
  static Sink SetSink(Sink sink);
  // Lines below this level are dropped (the default passes everything).
  static void SetMinimumLevel(LogLevel level);
};

// Collects every log line while alive; the previous sink is restored afterwards.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return m_Lines; }
  int Count(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  void Clear() { m_Lines.clear(); }

 private:
  std::vector<LogLine> m_Lines;
  Log::Sink m_Previous;
};

}  // namespace engine
