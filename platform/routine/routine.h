#pragma once

#include <exception>
#include <memory>
#include <utility>
#include "platform/routine/coroutine_support.h"

namespace engine {

// Waits a routine can co_await.
struct NextFrame {};
struct WaitForSeconds {
  float seconds;  // of game time: stands still while timeScale is 0
};

// A timed routine: a coroutine that the scene's scheduler resumes when its wait is over.
// `co_await` another Routine to run it to its end before going on.
class Routine {
 public:
  struct promise_type;
  using Handle = coroutine::coroutine_handle<promise_type>;

  enum class WaitKind { None, Frame, Seconds, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    int waitFrame = 0;     // frame in which the wait began; nothing resumes in that frame
    float resumeTime = 0;  // for WaitKind::Seconds
    std::unique_ptr<Routine> child;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coroutine::suspend_always initial_suspend() noexcept { return {}; }
    coroutine::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    coroutine::suspend_always await_transform(NextFrame);
    coroutine::suspend_always await_transform(WaitForSeconds seconds);
    struct ChildAwaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(coroutine::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine child);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Done() const { return !m_Handle || m_Handle.done(); }
  // Runs the routine up to its next wait. Errors thrown inside are logged.
  void Resume();
  // True when the current wait is over at this moment of the frame loop.
  bool IsDue() const;
  // Resumes when due (a child first, then the routine once its child is done).
  void Advance();

 private:
  explicit Routine(Handle handle) : m_Handle(handle) {}
  Handle m_Handle;
};

}  // namespace engine
