/*
 * Records analytics events in a vector instead of sending them anywhere.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/services/analytics_sink.h"

namespace engine {

// Keeps every event in order, for tests.
class MemoryAnalyticsSink : public AnalyticsSink {
 public:
  // Comparable by value, so a test can check a whole event list against an expected one.
  struct Event {
    ProgressionStatus status;
    std::string name;
    bool operator==(const Event&) const = default;
  };

  void Progression(ProgressionStatus status, const std::string& name) override {
    m_Events.push_back({status, name});
  }
  const std::vector<Event>& Events() const { return m_Events; }

 private:
  std::vector<Event> m_Events;
};

}  // namespace engine
