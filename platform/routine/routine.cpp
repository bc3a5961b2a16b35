/*
 * Runs coroutines in steps from the frame loop. Each co_await passes through an await_transform
 * overload, which records in the promise what the routine waits for; IsDue reads that record and
 * Advance resumes the body once it is met. The handle has one owner, which destroys the coroutine
 * frame.
 */
#include "platform/routine/routine.h"

#include <string>

#include "platform/log/log.h"
#include "platform/loop/time.h"

namespace engine {

coroutine::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::Frame;
  waitFrame = Time::frameCount;
  return {};
}

coroutine::suspend_always Routine::promise_type::await_transform(WaitForSeconds seconds) {
  wait = WaitKind::Seconds;
  waitFrame = Time::frameCount;
  resumeTime = Time::time + seconds.seconds;
  return {};
}

// The child runs to its first wait right here. If it finishes in that step, or is empty, the
// parent goes on without suspending.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine started) {
  started.Resume();
  if (started.Done())
    return {true};
  wait = WaitKind::Child;
  child = std::make_unique<Routine>(std::move(started));
  return {false};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (m_Handle)
      m_Handle.destroy();
    m_Handle = std::exchange(other.m_Handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (m_Handle)
    m_Handle.destroy();
}

void Routine::Resume() {
  if (Done())
    return;
  promise_type& promise = m_Handle.promise();
  // Cleared before resuming, since the body records its next wait while it runs.
  promise.wait = WaitKind::None;
  promise.child.reset();
  m_Handle.resume();
  if (!promise.error)
    return;
  try {
    std::rethrow_exception(std::exchange(promise.error, nullptr));
  } catch (const std::exception& error) {
    Log::Error(std::string("routine stopped by an error: ") + error.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown error");
  }
}

bool Routine::IsDue() const {
  if (Done())
    return false;
  const promise_type& promise = m_Handle.promise();
  switch (promise.wait) {
    case WaitKind::None:
      return true;
    case WaitKind::Frame:
      // A wait begun in frame 7 is due from frame 8.
      return Time::frameCount > promise.waitFrame;
    case WaitKind::Seconds:
      return Time::frameCount > promise.waitFrame && Time::time >= promise.resumeTime;
    case WaitKind::Child:
      return promise.child->Done();
  }
  return false;
}

void Routine::Advance() {
  if (Done())
    return;
  promise_type& promise = m_Handle.promise();
  if (promise.wait == WaitKind::Child)
    promise.child->Advance();
  // Checked after the child advanced, so a parent goes on in the same call in which its child
  // ends.
  if (IsDue())
    Resume();
}

}  // namespace engine
