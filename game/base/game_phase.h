/*
 * Defines the phases of play and the table of their names, which is indexed by phase value.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/assets/enum_names.h"

namespace game {

enum class GamePhase : std::int32_t {
  MAIN_MENU = 0,
  GAME = 1,
  WAIT_TO_SUCCESS = 2,
  BONUS = 3,
  SUCCESS = 4,
  WAIT_TO_FAILURE = 5,
  FAILURE = 6,
};

std::string ToString(GamePhase phase);

}  // namespace game

template <>
struct engine::EnumNames<game::GamePhase> {
  // Must keep the enum's order without gaps: BONUS is 3, so its name is names[3].
  static constexpr std::array names{
      "MAIN_MENU", "GAME", "WAIT_TO_SUCCESS", "BONUS", "SUCCESS", "WAIT_TO_FAILURE", "FAILURE"};
};
