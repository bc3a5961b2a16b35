#pragma once

#include "game/combat/distant_combat.h"
#include "game/combat/unit_enemy.h"
#include "game/combat/unit_kind.h"

namespace game {

// Enemy distant-combat unit: keeps its distance and shoots on the "EnemyBullet" layer.
class UnitEnemy_Distant : public UnitKind<UnitEnemy, DistantCombat> {};

}  // namespace game
