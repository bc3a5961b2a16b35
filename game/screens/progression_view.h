#pragma once

#include "game/base/view.h"

namespace game {

// The in-level screen; its content is all designer data.
class ProgressionView : public View<ProgressionView> {};

}  // namespace game
