#pragma once

#include "game/screens/level_end_view.h"

namespace game {

// Shown after the army fell; continuing replays the same level.
class FailureView : public LevelEndView<FailureView> {};

}  // namespace game
