#pragma once

#include "platform/event/event.h"

namespace game {

class Unit;

// Moments of play that the game's feel answers with a sound or a visual kick, raised
// where they happen. Nothing that plays the game listens, so raising one never changes
// play. Static, as they outlive reloads of the game scene; listeners leave at teardown.
struct FeelCues {
  using UnitCue = engine::Event<Unit* /*unit*/>;
  using Cue = engine::Event<>;

  static inline UnitCue onCloseHit;      // the unit struck
  static inline UnitCue onArrowHit;      // the unit struck
  static inline UnitCue onArrowRelease;  // the shooter
  static inline UnitCue onUnitDeath;
  static inline UnitCue onUnitSpawned;
  static inline UnitCue onUnitsJoining;  // the unit the other one of a merge glides into
  static inline UnitCue onUnitMerged;    // the unit the merge made
  static inline engine::Event<bool /*isSoftCurrency*/> onCurrencyArrived;
  static inline Cue onChestOpened;
  static inline Cue onReelTick;
  static inline Cue onReelStop;
};

}  // namespace game
