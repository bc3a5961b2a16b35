#pragma once

#include "game/base/save_manager.h"
#include "platform/prefs/preferences.h"

namespace testsupport {

// Saved progress of a player at a level: the permanent unit upgrades' steps, and how many
// bodies the army has once its units merged (five levels per kind).
struct ArmySize {
  int level;
  int dinoStep;
  int archerStep;
  int bodies;
};

// 3 dinos and 3 archers; 29 and 15; 95 and 127 (the largest seen around level 80).
inline constexpr ArmySize kArmySizes[] = {
    {1, 1, 2, 4},
    {20, 27, 14, 8},
    {80, 93, 126, 20},
};

inline void Save(const ArmySize& size) {
  engine::Preferences::SetInt(game::SaveManager::c_LevelSaveKey, size.level);
  engine::Preferences::SetInt("HC_Dino", size.dinoStep);
  engine::Preferences::SetInt("HC_Archer", size.archerStep);
}

}  // namespace testsupport
