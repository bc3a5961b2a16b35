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
  void Listen(bool _On);
  void OnGamePhaseChanged(GamePhase _oldPhase, GamePhase _newPhase);
  void OnRefreshIncremental(const std::string& _Key, int _Step, bool _Unlocked);
  void OnButtonTapped(engine::Button* _Button, bool _Accepted);
  void OnCloseHit(Unit* _Unit);
  void OnArrowHit(Unit* _Unit);
  void OnArrowRelease(Unit* _Unit);
  void OnUnitDeath(Unit* _Unit);
  void OnUnitSpawned(Unit* _Unit);
  void OnUnitsJoining(Unit* unit);
  void OnUnitMerged(Unit* _Unit);
  void OnCurrencyArrived(bool _IsSoftCurrency);
  void OnChestOpened();
  void OnReelTick();
  void OnReelStop();
  void OnEnemyGroupDied(Group* _Group);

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
