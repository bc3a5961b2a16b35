/*
 * Turns game phase changes into analytics progression events. Awake reads the level number once
 * and subscribes, and OnDestroy unsubscribes.
 */
#include "game/flow/tracker_manager.h"

#include "game/base/fsm_manager.h"
#include "platform/services/analytics.h"

namespace game {

void TrackerManager::Awake() {
  m_SaveManager = SaveManager::Instance();
  m_LevelIndex = m_SaveManager ? m_SaveManager->GetLevel() : 1;
  FSMManager::onGamePhaseChanged.Add(this, &TrackerManager::OnGamePhaseChanged);
}

void TrackerManager::OnDestroy() {
  // The event is a static member and can outlast this object, so the listener has to leave here.
  FSMManager::onGamePhaseChanged.Remove(this, &TrackerManager::OnGamePhaseChanged);
}

void TrackerManager::OnGamePhaseChanged(GamePhase, GamePhase newPhase) {
  // Start, completion and failure share this name, so they refer to the same level; level 3 gives
  // "Level_3".
  const std::string name = "Level_" + std::to_string(m_LevelIndex);
  switch (newPhase) {
    case GamePhase::GAME:
      engine::Analytics::Progression(engine::ProgressionStatus::Start, name);
      break;
    case GamePhase::SUCCESS:
      engine::Analytics::Progression(engine::ProgressionStatus::Complete, name);
      break;
    case GamePhase::FAILURE:
      engine::Analytics::Progression(engine::ProgressionStatus::Fail, name);
      break;
    default:
      break;
  }
}

}  // namespace game
