/*
 * Maps each progression status to its lowercase word.
 */
#include "platform/services/progression_status.h"

namespace engine {

std::string_view ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  // Reached only by a value outside the three enumerators.
  return "unknown";
}

}  // namespace engine
