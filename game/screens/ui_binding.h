#pragma once

#include "game/base/game_phase.h"
#include "platform/core/behaviour.h"
#include "platform/routine/routine.h"

namespace game {

// Decides which screens each game phase shows: at every phase change it hides the views
// of the phase left, then shows those of the phase entered. It also opens the first-run
// gem tutorial in place of the main menu.
class UIBinding : public engine::Behaviour {
 public:
  // The level played in this scene, read once: the end screens show it even after the
  // saved level has been raised.
  int m_LevelIndex = 1;

  void Awake() override;
  void OnDestroy() override;

  void OnGamePhaseChanged(GamePhase oldPhase, GamePhase newPhase);

 private:
  void HideViewsOf(GamePhase phase);
  void ShowViewsOf(GamePhase phase);
  void ShowMainMenu();
  engine::Routine WaitAndShowHCTuto();
};

}  // namespace game
