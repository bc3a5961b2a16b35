#pragma once

#include "game/base/game_phase.h"
#include "game/base/save_manager.h"
#include "platform/core/behaviour.h"

namespace game {

// Reports each level attempt's start, completion and failure to the analytics service.
class TrackerManager : public engine::Behaviour {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGamePhaseChanged(GamePhase oldPhase, GamePhase newPhase);

  engine::Ref<SaveManager> m_SaveManager;
  int m_LevelIndex = 0;
};

}  // namespace game
