#pragma once

#include <string>

#include "platform/services/progression_status.h"

namespace engine {

// Where analytics events end up.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Progression(ProgressionStatus status, const std::string& name) = 0;
};

}  // namespace engine
