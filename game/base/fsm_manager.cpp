/*
 * Logs and announces each phase change, then stores it.
 */
#include "game/base/fsm_manager.h"

#include "platform/log/log.h"

namespace game {

void FSMManager::ChangePhase(GamePhase gamePhase) {
  engine::Log::Info("phase " + ToString(m_CurrentPhase) + " -> " + ToString(gamePhase));
  onGamePhaseChanged.Raise(m_CurrentPhase, gamePhase);
  m_CurrentPhase = gamePhase;
}

void FSMManager::Start() {
  // A fresh manager raises MAIN_MENU to MAIN_MENU, so listeners hear the opening phase too.
  ChangePhase(GamePhase::MAIN_MENU);
}

}  // namespace game
