#pragma once

#include <cstdint>
#include <string>

#include "platform/assets/data_report.h"

namespace CustomPackages {
class PointGenerator;
}

namespace game {

class EnemyGroup;
class ProgressionData;
class UnitData;

// Unit tables and templates: template levels equal their list positions, tables cover every
// level, at least two allied templates per kind, positive life, strides and slow-down
// distances, distant kinds that can shoot, close kinds that reach past the bodies they strike.
void CheckUnitData(const UnitData& data, engine::DataReport& report);
// The most formation entries that up to `most` level-0 units merge into with
// `templateCount` levels, in closed form.
std::int64_t LargestMergedCount(std::int64_t most, int templateCount);
// The enemy group template holds a slot for every enemy the progression can ask for.
void CheckEnemyGroupSlots(const EnemyGroup& group, const ProgressionData& progression,
                          const std::string& file, const std::string& field,
                          engine::DataReport& report);
// Reports the first slot of `generator` too far from its centre for a unit to reach it
// and fight; `formation` names the generator in the message.
void CheckSlotDistances(const CustomPackages::PointGenerator& generator, const std::string& file,
                        const std::string& field, const std::string& formation,
                        engine::DataReport& report);

}  // namespace game
