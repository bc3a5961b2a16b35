#include "game/base/fsm_manager.h"

#include "platform/log/log.h"

namespace game {

void FSMManager::ChangePhase(GamePhase _GamePhase) {
  engine::Log::Info("phase " + ToString(m_CurrentPhase) + " -> " + ToString(_GamePhase));
  onGamePhaseChanged.Raise(m_CurrentPhase, _GamePhase);
  m_CurrentPhase = _GamePhase;
}

void FSMManager::Start() {
  ChangePhase(GamePhase::MAIN_MENU);
}

}  // namespace game
