#pragma once

#include "platform/assets/data_report.h"
#include "platform/core/scene.h"

namespace game {

// The upgrade catalogue (keys the game names, unique keys, currencies matching their
// folder, prices that grow) and the panel and counters of the game scene.
void CheckEconomyData(const engine::Scene& gameScene, engine::DataReport& report);

}  // namespace game
