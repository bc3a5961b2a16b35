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
void CheckUnitData(const UnitData& _Data, engine::DataReport& _Report);
// The most formation entries that up to `_Most` level-0 units merge into with
// `_TemplateCount` levels, in closed form.
std::int64_t LargestMergedCount(std::int64_t _Most, int _TemplateCount);
// The enemy group template holds a slot for every enemy the progression can ask for.
void CheckEnemyGroupSlots(const EnemyGroup& _Group, const ProgressionData& _Progression,
                          const std::string& _File, const std::string& _Field,
                          engine::DataReport& _Report);
// Reports the first slot of `generator` too far from its centre for a unit to reach it
// and fight; `formation` names the generator in the message.
void CheckSlotDistances(const CustomPackages::PointGenerator& generator, const std::string& file,
                        const std::string& field, const std::string& formation,
                        engine::DataReport& report);

}  // namespace game
