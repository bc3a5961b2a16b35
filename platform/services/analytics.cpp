/*
 * Forwards progression events to one installed sink, held with the initialised flag in a single
 * process-wide state. Sending depends on the sink alone, not on Initialize having been called.
 */
#include "platform/services/analytics.h"

#include "platform/log/log.h"

namespace engine {
namespace {

struct State {
  bool initialized = false;
  std::unique_ptr<AnalyticsSink> sink;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

void Analytics::Initialize() {
  if (Current().initialized)
    return;
  Current().initialized = true;
  Log::Info("analytics initialised");
}

void Analytics::Shutdown() {
  // Assigning a fresh state destroys the sink and clears the flag, so Initialize takes effect
  // again.
  Current() = State{};
}

void Analytics::SetSink(std::unique_ptr<AnalyticsSink> sink) {
  Current().sink = std::move(sink);
}

AnalyticsSink* Analytics::Sink() {
  return Current().sink.get();
}

void Analytics::Progression(ProgressionStatus status, const std::string& name) {
  const std::string event = "progression " + std::string(ToString(status)) + " " + name;
  if (!Current().sink) {
    Log::Warning("analytics has no sink; dropped " + event);
    return;
  }
  Log::Info("analytics: " + event);
  Current().sink->Progression(status, name);
}

}  // namespace engine
