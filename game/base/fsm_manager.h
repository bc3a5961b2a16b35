#pragma once

#include "game/base/game_phase.h"
#include "game/base/singleton_mb.h"
#include "platform/event/event.h"

namespace game {

// The game's one state machine. It accepts every change; the rules live in the components
// that ask for changes, and every reaction hangs on the phase-changed event.
class FSMManager : public SingletonMB<FSMManager> {
 public:
  using OnGamePhaseChanged = engine::Event<GamePhase /*oldPhase*/, GamePhase /*newPhase*/>;
  // Static so that it outlives reloads of the game scene; subscribers leave it at teardown.
  static inline OnGamePhaseChanged onGamePhaseChanged;

  GamePhase CurrentPhase() const { return m_CurrentPhase; }
  // Raises the event first, so that every handler still reads the old phase.
  void ChangePhase(GamePhase gamePhase);

  void Start() override;

 private:
  GamePhase m_CurrentPhase = GamePhase::MAIN_MENU;
};

}  // namespace game
