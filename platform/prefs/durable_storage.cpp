/*
 * Keeps one process-wide problem text, empty until set; each new cause replaces the last.
 */
#include "platform/prefs/durable_storage.h"

namespace engine {
namespace {

std::string& Problem() {
  static std::string problem;
  return problem;
}

}  // namespace

void SetDurableStorageProblem(const std::string& cause) {
  Problem() = cause;
}

const std::string& DurableStorageProblem() {
  return Problem();
}

}  // namespace engine
