#pragma once

#include "game/combat/distant_combat.h"
#include "game/combat/unit_ally.h"
#include "game/combat/unit_kind.h"

namespace game {

// Allied distant-combat unit: keeps its distance and shoots on the "AllyBullet" layer.
class UnitAlly_Distant : public UnitKind<UnitAlly, DistantCombat> {};

}  // namespace game
