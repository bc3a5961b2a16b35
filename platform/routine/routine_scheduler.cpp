#include "platform/routine/routine_scheduler.h"

#include <algorithm>

namespace engine {

int RoutineScheduler::Start(const Object& owner, Routine routine) {
  int id = m_NextId++;
  routine.Resume();
  if (routine.Done())
    return id;
  m_Entries.push_back(Entry{owner.Handle(), std::move(routine), id});
  return id;
}

void RoutineScheduler::Stop(int id) {
  for (Entry& entry : m_Entries) {
    if (entry.id == id)
      entry.stopped = true;
  }
  Compact();
}

void RoutineScheduler::StopAll(const Object& owner) {
  for (Entry& entry : m_Entries) {
    if (entry.owner == owner.Handle())
      entry.stopped = true;
  }
  Compact();
}

void RoutineScheduler::Tick() {
  ++m_Ticking;
  const size_t count = m_Entries.size();
  for (size_t i = 0; i < count; ++i) {
    // Resuming may start routines (growing the vector), so look the entry up each time.
    if (m_Entries[i].stopped || !m_Entries[i].owner->target)
      continue;
    Routine routine = std::move(m_Entries[i].routine);
    routine.Advance();
    m_Entries[i].routine = std::move(routine);
  }
  --m_Ticking;
  Compact();
}

// Entries are only erased outside a tick so that indices stay valid while it runs.
void RoutineScheduler::Compact() {
  if (m_Ticking > 0)
    return;
  std::erase_if(m_Entries, [](const Entry& entry) {
    return entry.stopped || !entry.owner->target || entry.routine.Done();
  });
}

}  // namespace engine
