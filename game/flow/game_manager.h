#pragma once

#include <string>
#include <vector>

#include "game/base/bonus_data.h"
#include "game/base/fsm_manager.h"
#include "game/base/progression_data.h"
#include "game/base/singleton_mb.h"
#include "game/combat/unit_data.h"
#include "platform/core/game_object.h"
#include "platform/math/vector3.h"
#include "platform/routine/routine.h"

namespace game {

class AllyGroup;
class Group;
class Currency;
class MainCamera;
class CurrencyView;
class IncrementalManager;
class LevelGenerator;
class SaveManager;

// Runs one attempt at one level: creates the army, starts fights, counts enemy groups
// down, declares victory or defeat, paces the end with 2-second pauses, and is the only
// component that changes the currency balances.
class GameManager : public SingletonMB<GameManager> {
 public:
  engine::Ref<UnitData> m_UnitData;
  engine::Ref<ProgressionData> m_ProgressionData;
  engine::Ref<AllyGroup> m_AllyGroupPrefab;
  float m_AttackRadius = 0;
  engine::Ref<Currency> m_SoftCurrencyPrefab;
  engine::Ref<Currency> m_HardCurrencyPrefab;
  std::vector<engine::Ref<BonusData>> m_Bonuses;

  // The S and H keys add 100 coins or gems: on in debug builds, and with --dev.
#ifdef NDEBUG
  static inline bool developerKeys = false;
#else
  static inline bool developerKeys = true;
#endif

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;

  void RegisterEnemyGroup(Group* group);
  // Spawns pickups on a circle of radius 1 around the point, lifted by 1; each pays on arrival.
  void GenerateCurrency(const engine::Vector3& position, int softCurrency, int hardCurrency);
  void ApplyBonus(const std::string& bonusKey);

  int GetLifeCount(bool closeOrDistant, int level) const;
  int GetDamageCount(bool closeOrDistant, int level) const;

  bool IsPlaying() const {
    return m_IsPlaying;
  }
  AllyGroup* GetAllyGroup() const;
  int GetEnemyGroupCount() const {
    return static_cast<int>(m_EnemyGroups.size());
  }

 private:
  void OnGamePhaseChanged(GamePhase oldPhase, GamePhase newPhase);
  void CreateArmy();
  void OnSoftCurrencyChanged(int balance, int change);
  void OnHardCurrencyChanged(int balance, int change);
  bool IsInReach(const Group& group) const;
  void RefreshUpgrades();
  void OnEnemyGroupDied(Group* enemyGroup);
  void FrameCamera();
  void OnChestBurst();
  void OnAllyGroupDied(Group* group);
  void OnRefreshIncremental(const std::string& key, int step, bool unlocked);
  engine::Routine WaitAndBonus();
  engine::Routine WaitAndFailure();
  engine::Routine WaitAndSuccess();

  engine::Ref<AllyGroup> m_AllyGroup;
  std::vector<engine::Ref<Group>> m_EnemyGroups;
  engine::Ref<FSMManager> m_FSMManager;
  engine::Ref<MainCamera> m_MainCamera;
  engine::Ref<CurrencyView> m_CurrencyView;
  engine::Ref<SaveManager> m_SaveManager;
  engine::Ref<IncrementalManager> m_IncrementalManager;
  engine::Ref<LevelGenerator> m_LevelGenerator;
  bool m_IsPlaying = false;
  int m_CurrentLevel = 0;
  engine::Ref<engine::GameObject> m_CameraTarget;
  bool m_ChestFramed = false;
};

}  // namespace game
