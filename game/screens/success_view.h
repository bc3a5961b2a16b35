#pragma once

#include "game/screens/level_end_view.h"

namespace game {

// Shown once the bonus is chosen; continuing plays the next level.
class SuccessView : public LevelEndView<SuccessView> {};

}  // namespace game
