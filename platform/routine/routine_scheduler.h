#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/routine/routine.h"

namespace engine {

// The routines of one scene. Each belongs to an owner and dies with it.
class RoutineScheduler {
 public:
  // Runs the routine at once up to its first wait; returns an id for Stop.
  int Start(const Object& owner, Routine routine);
  void Stop(int id);
  void StopAll(const Object& owner);
  // Resumes every routine whose wait is over; routines started meanwhile wait their turn.
  void Tick();
  void Clear() { m_Entries.clear(); }
  int Count() const { return static_cast<int>(m_Entries.size()); }

 private:
  struct Entry {
    HandleHold owner;
    Routine routine;
    int id;
    bool stopped = false;
  };
  void Compact();

  std::vector<Entry> m_Entries;
  int m_NextId = 1;
  int m_Ticking = 0;
};

}  // namespace engine
