/*
 * Runs the player's army: it creates units from level templates, seats them in formation slots,
 * marches its node along the path and merges equal pairs. Registration adds a unit to the group
 * and to its kind's list, gives it a slot, starts a merge routine if none runs for that kind and
 * passes on the army's current action. Registration, merging and death share the lists and slots,
 * so a unit that leaves must give up both. Awake has to come before registration, because it sizes
 * the merge flags without which no merge starts.
 */
#include "game/combat/ally_group.h"

#include <algorithm>
#include <string>

#include "game/base/feel_cues.h"
#include "game/base/fsm_manager.h"
#include "game/base/march_path.h"
#include "game/base/save_manager.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "packages/custom/point_generator.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"

namespace game {
namespace {

const char* KindName(int generatorIndex) {
  return generatorIndex == 0 ? "close" : "distant";
}

}  // namespace

void AllyGroup::Visit(engine::FieldVisitor& v) {
  Group::Visit(v);
  v.Field("m_Generators", m_Generators);
  v.Field("m_MoveSpeed", m_MoveSpeed);
}

void AllyGroup::Awake() {
  m_Path = MarchPath::Find();
  // One flag per generator, so a kind whose generator entry is missing has no flag and its units
  // do not merge.
  m_MergeChecks.assign(m_Generators.size(), false);
  m_ElaspedDistance = m_Path ? m_Path->GetStartDistance() : 0.0f;
  FSMManager::onGamePhaseChanged.Add(this, &AllyGroup::OnGamePhaseChanged);
}

void AllyGroup::OnDestroy() {
  FSMManager::onGamePhaseChanged.Remove(this, &AllyGroup::OnGamePhaseChanged);
}

void AllyGroup::OnGamePhaseChanged(GamePhase, GamePhase newPhase) {
  if (newPhase == GamePhase::GAME) {
    ChangeAction(ActionType::MOVE);
  } else if (newPhase == GamePhase::SUCCESS) {
    if (SaveManager* save = SaveManager::Instance())
      save->LevelUp();
  }
}

template <class T>
std::vector<engine::Ref<T>>& AllyGroup::ArmyOf() {
  if constexpr (std::is_same_v<T, UnitAlly_Close>)
    return m_CloseArmy;
  else
    return m_DistantArmy;
}

template <class T>
const std::vector<engine::Ref<T>>& AllyGroup::TemplatesOf() const {
  // An empty static list lets a reference be returned without unit data. It outlives the merge
  // routine, which keeps that reference across frames and gets a top level of -1 from it, so
  // nothing merges.
  static const std::vector<engine::Ref<T>> none;
  if (!m_UnitData)
    return none;
  if constexpr (std::is_same_v<T, UnitAlly_Close>)
    return m_UnitData->m_CloseAllyUnits;
  else
    return m_UnitData->m_DistantAllyUnits;
}

void AllyGroup::Init(int closeUnitCount, int distantUnitCount) {
  const auto build = [this]<class T>(int count, T*) {
    const auto& templates = TemplatesOf<T>();
    if (count > 0 && templates.empty()) {
      engine::Log::Error("AllyGroup \"" + gameObject()->name() + "\": m_UnitData has no " +
                         KindName(GeneratorIndexOf<T>()) + " ally templates for " +
                         std::to_string(count) + " units");
      return;
    }
    // Levels are merged as plain numbers before any unit exists, so no object is created just to
    // be merged away. A negative count gives an empty list.
    std::vector<int> levels(std::max(count, 0), 0);
    MergeList(levels, static_cast<int>(templates.size()) - 1);
    for (int level : levels)
      RegisterUnit<T>(templates[level].get(), false, false);
  };
  build(closeUnitCount, static_cast<UnitAlly_Close*>(nullptr));
  build(distantUnitCount, static_cast<UnitAlly_Distant*>(nullptr));
}

void AllyGroup::StartMove() {
  ChangeAction(ActionType::MOVE);
}

template <class T>
T* AllyGroup::RegisterUnit(T* unitPrefab, bool isMerging, bool isSpawning) {
  if (!unitPrefab) {
    engine::Log::Error("AllyGroup \"" + gameObject()->name() + "\": no template to create a " +
                       KindName(GeneratorIndexOf<T>()) + " unit from");
    return nullptr;
  }
  T* unit = engine::Instantiate(*unitPrefab);
  Group::RegisterUnit(unit);
  constexpr int index = GeneratorIndexOf<T>();
  ArmyOf<T>().push_back(unit);
  PlaceUnit(*unit, index);
  // The unit is already in the list and has its slot, both of which the routine reads. While the
  // flag is set, the running routine meets the newcomer on its next scan; a second routine could
  // pick the same pair.
  if (index < static_cast<int>(m_MergeChecks.size()) && !m_MergeChecks[index])
    StartCoroutine(MergeCoroutine<T>(index, ArmyOf<T>(), TemplatesOf<T>()));
  PlayJoinEffect(*unit, isMerging, isSpawning);
  JoinCurrentAction(*unit);
  return unit;
}

// The template's body lives in this .cpp, so callers elsewhere can link only against the kinds
// instantiated here.
template UnitAlly_Close* AllyGroup::RegisterUnit<UnitAlly_Close>(UnitAlly_Close*, bool, bool);
template UnitAlly_Distant* AllyGroup::RegisterUnit<UnitAlly_Distant>(UnitAlly_Distant*, bool, bool);

void AllyGroup::PlaceUnit(UnitAlly& unit, int generatorIndex) {
  engine::Vector3 point;
  int slot = -1;
  if (generatorIndex < static_cast<int>(m_Generators.size()) && m_Generators[generatorIndex])
    slot = m_Generators[generatorIndex]->GetNextFreePoint(point);
  // Slot -1 marks a unit without a place of its own. FreeSlot ignores it later, so several such
  // units can share the centre.
  if (slot < 0) {
    point = engine::Vector3::zero();
    engine::Log::Warning("AllyGroup \"" + gameObject()->name() + "\": no free " +
                         KindName(generatorIndex) + " slot for \"" + unit.gameObject()->name() +
                         "\"; it follows the formation's centre");
  }
  unit.transform()->SetPosition(GetPosition(generatorIndex, point));
  unit.Init(this, generatorIndex, slot, point);
}

void AllyGroup::PlayJoinEffect(UnitAlly& unit, bool isMerging, bool isSpawning) const {
  // Merging wins when both flags are set; with neither, as in Init, no cue or effect is played.
  if (isMerging)
    FeelCues::onUnitMerged.Raise(&unit);
  else if (isSpawning)
    FeelCues::onUnitSpawned.Raise(&unit);
  if (isMerging && unit.m_FXSpot && unit.m_MergeFX)
    engine::Instantiate(*unit.m_MergeFX, unit.transform());
  else if (isSpawning && unit.m_FXSpot && unit.m_SpawnFX)
    engine::Instantiate(*unit.m_SpawnFX, unit.m_FXSpot.get());
}

void AllyGroup::JoinCurrentAction(Unit& unit) {
  switch (m_ActionType) {
    case ActionType::IDLE:
      unit.ChangeAction(Unit::ActionType::IDLE);
      break;
    case ActionType::MOVE:
      unit.ChangeAction(Unit::ActionType::MOVE);
      break;
    case ActionType::ATTACK:
      if (m_AttackTarget)
        unit.Attack(m_AttackTarget.get());
      break;
    case ActionType::WIN:
      unit.ChangeAction(Unit::ActionType::WIN);
      break;
  }
}

void AllyGroup::FreeSlot(int generatorIndex, int slotIndex) {
  if (slotIndex < 0 || generatorIndex >= static_cast<int>(m_Generators.size()))
    return;
  if (CustomPackages::PointGenerator* generator = m_Generators[generatorIndex].get())
    generator->FreePoint(slotIndex);
}

template <class T>
engine::Routine AllyGroup::MergeCoroutine(int generatorIndex, std::vector<engine::Ref<T>>& allies,
                                          const std::vector<engine::Ref<T>>& allyPrefabs) {
  // The flag stays up through all the glides, which also stops the RegisterUnit call below from
  // starting another routine for this kind.
  m_MergeChecks[generatorIndex] = true;
  const int topLevel = static_cast<int>(allyPrefabs.size()) - 1;
  while (true) {
    T* first = nullptr;
    T* second = nullptr;
    std::vector<T*> seen;
    for (const engine::Ref<T>& ally : allies) {
      T* unit = ally.get();
      if (!unit)
        continue;
      const auto earlier = std::find_if(seen.begin(), seen.end(),
                                        [&](T* other) { return other->m_Level == unit->m_Level; });
      // Picks the first unit whose level was already seen: with levels 0, 1, 1, 0 and a top level
      // of 2 or more, the two level 1 units go first. Top-level units have no next template and
      // are passed over.
      if (unit->m_Level < topLevel && earlier != seen.end()) {
        first = *earlier;
        second = unit;
        break;
      }
      seen.push_back(unit);
    }
    if (!first) {
      m_MergeChecks[generatorIndex] = false;
      co_return;
    }

    // The unit with the higher slot index moves: of slots 2 and 5, the one in 5 glides to the one
    // in 2.
    T* from = first->GetSlotIndex() < second->GetSlotIndex() ? second : first;
    T* to = from == first ? second : first;
    from->SetBlocked(true);
    to->SetBlocked(true);
    from->ChangeAction(Unit::ActionType::IDLE);
    from->transform()->SetParent(to->transform(), true);
    // Read after reparenting, so the glide to local zero ends on the other unit even if that one
    // moves meanwhile.
    const engine::Vector3 startPosition = from->transform()->localPosition();
    FeelCues::onUnitsJoining.Raise(to);
    const engine::Ref<T> fromRef = from;
    const engine::Ref<T> toRef = to;
    for (float t = 0; t < 1;) {
      t += engine::Time::deltaTime / kMergeGlideSeconds;
      from->transform()->SetLocalPosition(
          engine::Vector3::Lerp(startPosition, engine::Vector3::zero(), t));
      co_await engine::NextFrame{};
      // Either unit may be gone after the wait, and the raw pointers must not be used then; the
      // outer loop scans afresh.
      if (!fromRef || !toRef)
        break;
    }
    if (!fromRef || !toRef)
      continue;

    const int level = from->m_Level;
    // Both slots are freed first so that the merged unit can take one even in a full formation.
    // The index level + 1 is valid because the pair was below the top level.
    FreeSlot(generatorIndex, from->GetSlotIndex());
    FreeSlot(generatorIndex, to->GetSlotIndex());
    RegisterUnit<T>(allyPrefabs[level + 1].get(), true, false);
    for (T* merged : {from, to}) {
      // The pair leaves the list and the group before it is destroyed, so the next scan, which may
      // pair up the new unit, cannot choose it.
      std::erase(allies, engine::Ref<T>(merged));
      UnregisterUnit(merged);
      engine::Destroy(merged->gameObject());
    }
  }
}

void AllyGroup::OnUnitDied(Unit* unit) {
  Group::OnUnitDied(unit);
  // The indices 0 and 1 match GeneratorIndexOf. Taking the unit off its list keeps the merge scan
  // from choosing a dead one.
  if (auto* close = dynamic_cast<UnitAlly_Close*>(unit)) {
    FreeSlot(0, close->GetSlotIndex());
    std::erase(m_CloseArmy, engine::Ref<UnitAlly_Close>(close));
  } else if (auto* distant = dynamic_cast<UnitAlly_Distant*>(unit)) {
    FreeSlot(1, distant->GetSlotIndex());
    std::erase(m_DistantArmy, engine::Ref<UnitAlly_Distant>(distant));
  }
}

void AllyGroup::Update() {
  if (!m_Path)
    return;
  engine::Vector3 position;
  engine::Quaternion rotation;
  if (m_ActionType == ActionType::MOVE) {
    bool isDone = false;
    m_ElaspedDistance = m_Path->MoveAlongPath(
        m_ElaspedDistance, m_MoveSpeed * engine::Time::deltaTime, position, rotation, isDone);
  } else if (m_ActionType == ActionType::ATTACK) {
    // Resets the march distance to the path point nearest the units, so the next march goes on
    // from where the fight took them.
    m_ElaspedDistance = m_Path->GetNearestDistance(GetAveragePosition(), position, rotation);
  } else {
    return;
  }
  transform()->SetPosition(position);
  transform()->SetRotation(rotation);
}

engine::Vector3 AllyGroup::GetAveragePosition() const {
  const std::vector<Unit*> units = GetUnits();
  // Also keeps a zero count out of the division below.
  if (units.empty())
    return transform()->position();
  engine::Vector3 sum;
  for (const Unit* unit : units)
    sum += unit->GetPosition();
  return sum / static_cast<float>(units.size());
}

engine::Vector3 AllyGroup::GetPosition(int generatorIndex, const engine::Vector3& point) const {
  const bool known = generatorIndex >= 0 &&
                     generatorIndex < static_cast<int>(m_Generators.size()) &&
                     m_Generators[generatorIndex];
  const engine::Transform* space = known ? m_Generators[generatorIndex]->transform() : transform();
  return space->TransformPoint(point);
}

bool AllyGroup::IsMerging(int generatorIndex) const {
  return generatorIndex >= 0 && generatorIndex < static_cast<int>(m_MergeChecks.size()) &&
         m_MergeChecks[generatorIndex];
}

std::vector<UnitAlly_Close*> AllyGroup::GetCloseArmy() const {
  return Living(m_CloseArmy);
}

std::vector<UnitAlly_Distant*> AllyGroup::GetDistantArmy() const {
  return Living(m_DistantArmy);
}

}  // namespace game
