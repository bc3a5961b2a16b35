/*
 * Advances the game one frame at a time: clock, scene steps, rendering, removals, then any pending
 * scene load. The headless driver feeds the same Frame a constant step, and its waiting helpers
 * run their frames through RunFrames, so those are counted too.
 */
#include "platform/loop/frame_loop.h"

#include <algorithm>

#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"

namespace engine {

void FrameLoop::Frame(float realDeltaTime) {
  Input::BeginFrame();

  Time::frameCount++;
  Time::unscaledDeltaTime = realDeltaTime;
  Time::unscaledTime += realDeltaTime;
  // The cap comes before the scale: a 2 second stall at timeScale 0.5 gives 1/3 * 0.5, about 0.167
  // game seconds.
  const float deltaTime = std::min(realDeltaTime, Time::maximumDeltaTime) * Time::timeScale;
  Time::deltaTime = deltaTime;
  Time::time += deltaTime;

  Scene* scene = SceneManager::GetActiveScene();
  if (scene) {
    scene->RunStarts();
    // A step is due once the clock has reached it; the tolerance absorbs float sums.
    m_FixedAccumulator += deltaTime;
    // A 0.05 frame on an empty accumulator runs two 0.02 steps and carries about 0.01 over.
    while (m_FixedAccumulator + 1e-6 >= Time::fixedDeltaTime) {
      m_FixedAccumulator -= Time::fixedDeltaTime;
      Time::fixedTime += Time::fixedDeltaTime;
      Time::deltaTime = Time::fixedDeltaTime;
      scene->RunFixedStep(Time::fixedDeltaTime);
    }
    // The fixed steps overwrote deltaTime; the per-frame hooks need the frame's own value.
    Time::deltaTime = deltaTime;
    scene->RunUpdate();
    scene->RunRoutines();
    scene->RunLateUpdate();
  }
  if (m_Render)
    m_Render();
  if (Scene* current = SceneManager::GetActiveScene())
    current->FlushDestroyed();
  SceneManager::ApplyPendingLoad();
  onFrameEnded.Raise();
}

void HeadlessDriver::RunFrames(int count) {
  for (int i = 0; i < count; ++i) {
    m_Loop.Frame(m_FrameStep);
    ++m_Frames;
  }
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    RunFrames(1);
    if (done())
      return true;
  }
  return false;
}

// The clock is tested only after a frame, so 0 seconds still runs one; at timeScale 0 only
// maxFrames ends the wait.
void HeadlessDriver::RunGameSeconds(float seconds, int maxFrames) {
  const float end = Time::time + seconds;
  RunUntil([end] { return Time::time >= end; }, maxFrames);
}

}  // namespace engine
