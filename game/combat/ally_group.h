#pragma once

#include <type_traits>
#include <vector>

#include "game/base/game_phase.h"
#include "game/combat/group.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/routine/routine.h"

namespace CustomPackages {
class PointGenerator;
}

namespace game {

// How long the unit that moves in a merge glides into the one that stays.
inline constexpr float kMergeGlideSeconds = 0.5f;

class MarchPath;
class UnitAlly;
class UnitAlly_Close;
class UnitAlly_Distant;

// The player's army: close units in formation 0, distant units in formation 1. The army
// node marches along the level's path while the units run after their slots; in a fight
// it follows the units. Two units of one kind and level merge into one of the next level.
class AllyGroup : public Group {
 public:
  // Entry 0: slots of close units; entry 1: slots of distant units.
  std::vector<engine::Ref<CustomPackages::PointGenerator>> m_Generators;
  float m_MoveSpeed = 3;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Init(int closeUnitCount, int distantUnitCount) override;
  void StartMove();
  // Creates one unit from the template and places it in its formation. T is
  // UnitAlly_Close or UnitAlly_Distant.
  template <class T>
  T* RegisterUnit(T* unitPrefab, bool isMerging, bool isSpawning);
  engine::Vector3 GetAveragePosition() const;
  // `point` from the local space of generator `generatorIndex`'s node to world space.
  engine::Vector3 GetPosition(int generatorIndex, const engine::Vector3& point) const;

  float GetElapsedDistance() const { return m_ElaspedDistance; }
  bool IsMerging(int generatorIndex) const;
  std::vector<UnitAlly_Close*> GetCloseArmy() const;
  std::vector<UnitAlly_Distant*> GetDistantArmy() const;

 protected:
  void OnUnitDied(Unit* unit) override;

 private:
  template <class T>
  std::vector<engine::Ref<T>>& ArmyOf();
  template <class T>
  const std::vector<engine::Ref<T>>& TemplatesOf() const;
  template <class T>
  static constexpr int GeneratorIndexOf() {
    return std::is_same_v<T, UnitAlly_Close> ? 0 : 1;
  }
  void PlaceUnit(UnitAlly& unit, int generatorIndex);
  void PlayJoinEffect(UnitAlly& unit, bool isMerging, bool isSpawning) const;
  void JoinCurrentAction(Unit& unit);
  void FreeSlot(int generatorIndex, int slotIndex);
  template <class T>
  engine::Routine MergeCoroutine(int generatorIndex, std::vector<engine::Ref<T>>& allies,
                                 const std::vector<engine::Ref<T>>& allyPrefabs);
  void OnGamePhaseChanged(GamePhase oldPhase, GamePhase newPhase);

  float m_ElaspedDistance = 0;
  engine::Ref<MarchPath> m_Path;
  std::vector<bool> m_MergeChecks;
  std::vector<engine::Ref<UnitAlly_Close>> m_CloseArmy;
  std::vector<engine::Ref<UnitAlly_Distant>> m_DistantArmy;
};

}  // namespace game
