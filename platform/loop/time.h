#pragma once

namespace engine {

// Game clock. Advanced once per frame by the frame loop; game code only reads it,
// except for timeScale, which the game sets (0 freezes game time, waits and fades).
struct Time {
  static inline float time = 0;          // game seconds since the run started
  static inline float deltaTime = 0;     // game seconds of this frame (or fixed step)
  static inline float unscaledTime = 0;  // real seconds, unaffected by timeScale
  static inline float unscaledDeltaTime = 0;
  static inline float fixedTime = 0;  // game time of the last physics step
  static inline float timeScale = 1;
  static inline int frameCount = 0;
  static constexpr float fixedDeltaTime = 0.02f;
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;  // a long stall is not replayed

  static void Reset() {
    time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0;
    timeScale = 1;
    frameCount = 0;
  }
};

struct Application {
  static inline int targetFrameRate = -1;
  static inline bool isQuitting = false;
};

}  // namespace engine
