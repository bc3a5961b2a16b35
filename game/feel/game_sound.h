#pragma once

#include <array>
#include <string_view>

namespace game {

// Every sound of the game; the numbers are what the sound service knows them by.
enum class GameSound : int {
  BUTTON_TAP,
  PURCHASE,
  REFUSED_TAP,
  UNIT_SPAWN,
  MERGE,
  CLOSE_HIT,
  ARROW_RELEASE,
  ARROW_HIT,
  UNIT_DEATH,
  COIN_ARRIVE,
  GEM_ARRIVE,
  CHEST_OPEN,
  REEL_TICK,
  REEL_STOP,
  WIN,
  LOSE,
  MUSIC,
};

inline constexpr std::array<GameSound, 17> kAllGameSounds{
    GameSound::BUTTON_TAP, GameSound::PURCHASE,    GameSound::REFUSED_TAP,   GameSound::UNIT_SPAWN,
    GameSound::MERGE,      GameSound::CLOSE_HIT,   GameSound::ARROW_RELEASE, GameSound::ARROW_HIT,
    GameSound::UNIT_DEATH, GameSound::COIN_ARRIVE, GameSound::GEM_ARRIVE,    GameSound::CHEST_OPEN,
    GameSound::REEL_TICK,  GameSound::REEL_STOP,   GameSound::WIN,           GameSound::LOSE,
    GameSound::MUSIC};

}  // namespace game
