#pragma once

#include "platform/assets/data_report.h"
#include "platform/core/scene.h"

namespace game {

class EnviroData;
class LevelGenerator;

// What the generator cannot build a level without (missing templates, a spacing that would
// never advance); it builds nothing while any of these holds.
void CheckLevelGenerator(const LevelGenerator& generator, engine::DataReport& report);
// The same for the environment a level is built in (null: none was found).
void CheckLevelEnviro(const EnviroData* enviro, engine::DataReport& report);
// Prop lists without empty entries.
void CheckPropTemplates(const EnviroData& enviro, engine::DataReport& report);

// The level's rules for data validation: the generator of the game scene with its chest and
// ribbon templates, and the prop lists of every environment.
void CheckLevelData(const engine::Scene& gameScene, engine::DataReport& report);

}  // namespace game
