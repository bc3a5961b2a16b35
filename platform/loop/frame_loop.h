#pragma once

#include <functional>

#include "platform/event/event.h"

namespace engine {

// One frame of the running scene, in the engine's fixed order: input, time, start steps,
// physics steps, per-frame hooks, routines, after-frame hooks, render, end of frame
// (removals, then a requested scene load, then onFrameEnded).
class FrameLoop {
 public:
  // Services that gather a frame's work and finish it once (saving) listen here.
  inline static Event<> onFrameEnded;

  void Frame(float realDeltaTime);
  void SetRenderer(std::function<void()> render) { m_Render = std::move(render); }
  // Forgets the physics time carried over (a new run).
  void Reset() { m_FixedAccumulator = 0; }

 private:
  double m_FixedAccumulator = 0;
  std::function<void()> m_Render;
};

// Runs the loop with a fixed frame step and no window.
class HeadlessDriver {
 public:
  explicit HeadlessDriver(float frameStep = 1.0f / 60.0f) : m_FrameStep(frameStep) {}

  void RunFrames(int count);
  // Runs until `done` holds after a frame, or maxFrames have run; true when it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  // Runs frames until at least `seconds` of game time have passed.
  void RunGameSeconds(float seconds, int maxFrames = 1'000'000);
  int frames() const { return m_Frames; }
  FrameLoop& loop() { return m_Loop; }

 private:
  float m_FrameStep;
  int m_Frames = 0;
  FrameLoop m_Loop;
};

}  // namespace engine
