#pragma once

#include "platform/assets/data_report.h"
#include "platform/core/scene.h"

namespace game {

// Checks the promises the game's code relies on in the designer data (beyond what loading
// checks): table lengths, template levels, counts, positive spacings, formation sizes...
// `gameScene` is the game scene built inert.
void CheckGameData(const engine::Scene& gameScene, engine::DataReport& report);

// Loads every data file, then checks the game's rules; the summary counts files read.
int ValidateData(engine::DataReport& report);

// Each subsystem's rules.
void CheckFlowData(const engine::Scene& gameScene, engine::DataReport& report);
// Every loaded UnitData, the enemy group template of the level generator against its
// progression, and the army template's two formations against the largest army the unit
// upgrades allow.
void CheckCombatData(const engine::Scene& gameScene, engine::DataReport& report);

}  // namespace game
