/*
 * Turns a phase into its name, for text such as log lines.
 */
#include "game/base/game_phase.h"

namespace game {

std::string ToString(GamePhase phase) {
  const auto& names = engine::EnumNames<GamePhase>::names;
  auto index = static_cast<size_t>(phase);
  // 7 is past the table and gives "GamePhase(7)"; a negative value wraps to a huge index and also
  // lands here.
  return index < names.size() ? names[index] : "GamePhase(" + std::to_string(index) + ")";
}

}  // namespace game
