#pragma once

#include <string>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

enum class KeyCode { None, S, H, Escape, Space };

// The screen the game is shown on, in pixels (portrait phone size when headless).
struct Screen {
  static inline int width = 1080;
  static inline int height = 1920;
};

// Pointer (one finger or the mouse) and key state. Raw events are queued by the window
// or by a scripted player and applied at the start of the next frame, so that every
// component sees the same state for the whole frame.
class Input {
 public:
  static void QueuePointerDown(Vector2 screenPosition);
  static void QueuePointerMove(Vector2 screenPosition);
  static void QueuePointerUp(Vector2 screenPosition);
  static void QueueKeyDown(KeyCode key);
  static void QueueKeyUp(KeyCode key);

  // The frame loop's input stage.
  static void BeginFrame();
  static void Reset();

  // Button 0 is the pointer.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels, origin at the bottom left, z = 0.
  static Vector3 mousePosition();
  // False until the first pointer press since the last Reset (the program's start): until
  // then no tap can be in flight.
  static bool HasPointerBeenPressed();

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
};

}  // namespace engine
