#pragma once

#include <array>
#include <cstddef>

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
  COUNT,  // stays last: the number of sounds
};

// Every sound, in the order of the numbers, from the enumeration itself.
inline constexpr auto kAllGameSounds = [] {
  std::array<GameSound, static_cast<std::size_t>(GameSound::COUNT)> all{};
  for (std::size_t i = 0; i < all.size(); ++i)
    all[i] = static_cast<GameSound>(i);
  return all;
}();

}  // namespace game
