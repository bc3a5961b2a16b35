#pragma once

#include "game/combat/close_combat.h"
#include "game/combat/unit_ally.h"
#include "game/combat/unit_kind.h"

namespace game {

// Allied close-combat unit: runs at the nearest enemy and strikes.
class UnitAlly_Close : public UnitKind<UnitAlly, CloseCombat> {};

}  // namespace game
