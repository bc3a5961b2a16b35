#pragma once

#include "game/combat/close_combat.h"
#include "game/combat/unit_enemy.h"
#include "game/combat/unit_kind.h"

namespace game {

// Enemy close-combat unit: runs at the nearest ally and strikes.
class UnitEnemy_Close : public UnitKind<UnitEnemy, CloseCombat> {};

}  // namespace game
