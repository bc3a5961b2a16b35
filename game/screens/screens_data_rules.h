#pragma once

#include "platform/assets/data_report.h"
#include "platform/core/scene.h"

namespace game {

// The screens of the game scene: the binding, every screen with its canvas group and the
// labels, animators, buttons and bonus reels their code uses.
void CheckScreensData(const engine::Scene& gameScene, engine::DataReport& report);

}  // namespace game
