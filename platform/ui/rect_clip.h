#pragma once

#include "platform/core/behaviour.h"

namespace engine {

// Clips the drawing of everything below it on a screen canvas to its own rectangle, and
// taps outside that rectangle pass through to what lies below: a window onto a strip
// that is taller than the window, such as a bonus reel. Clips nest by intersection.
class RectClip final : public Behaviour {};

}  // namespace engine
