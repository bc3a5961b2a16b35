#pragma once

#include <memory>
#include <string>

#include "platform/services/analytics_sink.h"

namespace engine {

// The game's one analytics service. Events go to the installed sink; without one they are
// logged and dropped.
class Analytics {
 public:
  // Only the first call after start-up (or after Shutdown) does anything.
  static void Initialize();
  // Drops the sink, closing whatever it writes to.
  static void Shutdown();
  static void SetSink(std::unique_ptr<AnalyticsSink> sink);
  // Null when no sink is installed.
  static AnalyticsSink* Sink();
  static void Progression(ProgressionStatus status, const std::string& name);
};

}  // namespace engine
