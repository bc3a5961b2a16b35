/*
 * Turns queued pointer and key events into per-frame state. The Queue methods only append;
 * BeginFrame applies events in arrival order, and the Get methods read the result, so nothing
 * queued shows before the next BeginFrame. All of it lives in one static State shared by the whole
 * program.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace engine {
namespace {

enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

struct RawEvent {
  Kind kind;
  Vector2 position;
  KeyCode key;
};

// pointerDown, pointerUp and pressed last one frame; pointerHeld, pointer and held carry over
// until an event changes them.
struct State {
  std::vector<RawEvent> queued;
  bool pointerHeld = false;
  bool pointerDown = false;
  bool pointerUp = false;
  bool pointerEverPressed = false;
  Vector2 pointer;
  std::vector<KeyCode> held;
  std::vector<KeyCode> pressed;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

void Input::QueuePointerDown(Vector2 p) {
  Current().queued.push_back({Kind::PointerDown, p, {}});
}
void Input::QueuePointerMove(Vector2 p) {
  Current().queued.push_back({Kind::PointerMove, p, {}});
}
void Input::QueuePointerUp(Vector2 p) {
  Current().queued.push_back({Kind::PointerUp, p, {}});
}
void Input::QueueKeyDown(KeyCode key) {
  Current().queued.push_back({Kind::KeyDown, {}, key});
}
void Input::QueueKeyUp(KeyCode key) {
  Current().queued.push_back({Kind::KeyUp, {}, key});
}

void Input::BeginFrame() {
  State& state = Current();
  state.pointerDown = state.pointerUp = false;
  state.pressed.clear();
  std::size_t applied = 0;
  for (; applied < state.queued.size(); ++applied) {
    const RawEvent& event = state.queued[applied];
    // One tap per frame: after a release the pointer's next events wait for the next
    // frame, or a slow frame would merge two taps into one, made where the last one was.
    const bool pointer = event.kind == Kind::PointerDown || event.kind == Kind::PointerMove ||
                         event.kind == Kind::PointerUp;
    // Leaves the loop, not just this event, so key events queued behind it wait too and the order
    // is kept. Down, up, down in the queue applies the first two now and the second down next
    // frame.
    if (pointer && state.pointerUp)
      break;
    switch (event.kind) {
      case Kind::PointerDown:
        state.pointer = event.position;
        state.pointerDown = true;
        state.pointerHeld = true;
        state.pointerEverPressed = true;
        break;
      case Kind::PointerMove:
        state.pointer = event.position;
        break;
      case Kind::PointerUp:
        state.pointer = event.position;
        state.pointerUp = true;
        state.pointerHeld = false;
        break;
      case Kind::KeyDown:
        state.pressed.push_back(event.key);
        state.held.push_back(event.key);
        break;
      case Kind::KeyUp:
        // Repeated KeyDown events add the key to held more than once, so the release removes every
        // copy.
        std::erase(state.held, event.key);
        break;
    }
  }
  // Only the applied events go; those held back stay at the front for the next frame.
  state.queued.erase(state.queued.begin(),
                     state.queued.begin() + static_cast<std::ptrdiff_t>(applied));
}

// Also discards events still waiting in the queue.
void Input::Reset() {
  Current() = State();
}

bool Input::GetMouseButtonDown(int button) {
  return button == 0 && Current().pointerDown;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && Current().pointerHeld;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && Current().pointerUp;
}
bool Input::HasPointerBeenPressed() {
  return Current().pointerEverPressed;
}
Vector3 Input::mousePosition() {
  return Vector3(Current().pointer);
}

// Stays true for the whole frame even if the key was released in it too, when GetKey is already
// false.
bool Input::GetKeyDown(KeyCode key) {
  const auto& pressed = Current().pressed;
  return std::find(pressed.begin(), pressed.end(), key) != pressed.end();
}

bool Input::GetKey(KeyCode key) {
  const auto& held = Current().held;
  return std::find(held.begin(), held.end(), key) != held.end();
}

}  // namespace engine
