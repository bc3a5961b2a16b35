#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/base/game_phase.h"
#include "game/base/singleton_mb.h"
#include "game/feel/camera_shake.h"
#include "game/feel/draw_kick.h"
#include "game/feel/game_sound.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
}

namespace game {

class Group;
class IncrementalManager;
class Unit;

// Answers the moments of play with sound and visual kicks: it listens to the phase
// machine, the upgrade manager, the interface's taps, the enemy groups and the feel cues,
// and changes only what is heard and how things are drawn, never the game.
class GameFeel : public SingletonMB<GameFeel> {
 public:
  GameFeel();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  // Joins (true) or leaves every event this answers.
  void Listen(bool on);
  void OnGamePhaseChanged(GamePhase oldPhase, GamePhase newPhase);
  void OnRefreshIncremental(const std::string& key, int step, bool unlocked);
  void OnButtonTapped(engine::Button* button, bool accepted);
  void OnCloseHit(Unit* unit);
  void OnArrowHit(Unit* unit);
  void OnArrowRelease(Unit* unit);
  void OnUnitDeath(Unit* unit);
  void OnUnitSpawned(Unit* unit);
  void OnUnitsJoining(Unit* unit);
  void OnUnitMerged(Unit* unit);
  void OnCurrencyArrived(bool isSoftCurrency);
  void OnChestOpened();
  void OnReelTick();
  void OnReelStop();
  void OnEnemyGroupDied(Group* group);

  engine::Ref<IncrementalManager> m_IncrementalManager;
  // A tap waits for the end of its frame, in case what it did has a sound of its own.
  std::optional<GameSound> m_PendingTap;
  DrawKick m_HitFlash;
  DrawKick m_JoinGlow;
  DrawKick m_MergeFlash;
  DrawKick m_MergePop;
  DrawKick m_CounterPulse;
  CameraShake m_Shake;
  std::vector<engine::Ref<Group>> m_EnemyGroups;
};

}  // namespace game
