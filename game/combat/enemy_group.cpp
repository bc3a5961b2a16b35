/*
 * Turns requested numbers of close and distant enemies into placed units. Init merges each number
 * into template levels, trims the combined list to the generator's free slots and passes each
 * template on to RegisterUnit, which instantiates it, adds its reward to the group's totals and
 * hands it to Group for orders and death tracking. Once Group has lost its last unit, Die
 * announces those totals ahead of the group's own death event.
 */
#include "game/combat/enemy_group.h"

#include <algorithm>
#include <string>

#include "game/combat/combat_events.h"
#include "game/combat/unit_enemy_close.h"
#include "game/combat/unit_enemy_distant.h"
#include "packages/custom/point_generator.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/math/quaternion.h"

namespace game {
namespace {

// Enemies face the army coming along the path.
const engine::Quaternion kFacing = engine::Quaternion::Euler(0, 180, 0);

template <class T>
std::vector<UnitEnemy*> MergedTemplates(int count, const std::vector<engine::Ref<T>>& templates,
                                        const std::string& group, const char* field) {
  std::vector<UnitEnemy*> chosen;
  if (count <= 0)
    return chosen;
  if (templates.empty()) {
    engine::Log::Error("EnemyGroup \"" + group + "\": UnitData." + field + " is empty; " +
                       std::to_string(count) + " units cannot be created");
    return chosen;
  }
  // The cap is the last template index, so every merged level is a valid index. With three
  // templates, five level-0 units become levels 2 and 0: four merge into one, the fifth stays.
  std::vector<int> levels(count, 0);
  Group::MergeList(levels, static_cast<int>(templates.size()) - 1);
  for (int level : levels)
    chosen.push_back(templates[level].get());
  return chosen;
}

}  // namespace

void EnemyGroup::Visit(engine::FieldVisitor& v) {
  Group::Visit(v);
  v.Field("m_Generator", m_Generator);
}

void EnemyGroup::Init(int closeUnitCount, int distantUnitCount) {
  const std::string name = gameObject()->name();
  std::vector<UnitEnemy*> wanted;
  if (m_UnitData) {
    wanted =
        MergedTemplates(closeUnitCount, m_UnitData->m_CloseEnemyUnits, name, "m_CloseEnemyUnits");
    const std::vector<UnitEnemy*> distant = MergedTemplates(
        distantUnitCount, m_UnitData->m_DistantEnemyUnits, name, "m_DistantEnemyUnits");
    wanted.insert(wanted.end(), distant.begin(), distant.end());
  } else {
    engine::Log::Error("EnemyGroup \"" + name + "\": m_UnitData is not set");
  }
  const int freeSlots = m_Generator ? m_Generator->GetFreePointCount() : 0;
  if (static_cast<int>(wanted.size()) > freeSlots) {
    engine::Log::Warning("EnemyGroup \"" + name + "\" was asked for " +
                         std::to_string(wanted.size()) + " enemies but has " +
                         std::to_string(freeSlots) + " free slots; it creates " +
                         std::to_string(freeSlots));
    // Close enemies come first and each kind runs from its highest level down, so the cut takes
    // distant enemies first, lowest levels before higher ones.
    wanted.resize(freeSlots);
  }
  for (UnitEnemy* enemy : wanted)
    RegisterUnit(enemy);
}

UnitEnemy* EnemyGroup::RegisterUnit(UnitEnemy* enemyPrefab) {
  if (!enemyPrefab) {
    engine::Log::Error("EnemyGroup \"" + gameObject()->name() + "\": no enemy template");
    return nullptr;
  }
  if (!m_Generator || m_Generator->GetFreePointCount() == 0) {
    engine::Log::Warning("EnemyGroup \"" + gameObject()->name() + "\" has no free slot for \"" +
                         enemyPrefab->gameObject()->name() + "\"");
    return nullptr;
  }
  // The free point is relative to the generator, so its transform has to place it in the world.
  const engine::Vector3 point =
      m_Generator->transform()->TransformPoint(m_Generator->GetRandomFreePoint());
  UnitEnemy* enemy = engine::Instantiate(*enemyPrefab, point, kFacing);
  m_SCReward += enemy->m_SCReward;
  m_HCReward += enemy->m_HCReward;
  Group::RegisterUnit(enemy);
  // Kept apart from Group's own list, which drops a unit on its death.
  m_Enemies.push_back(enemy);
  return enemy;
}

std::vector<UnitEnemy*> EnemyGroup::GetEnemies() const {
  return Living(m_Enemies);
}

void EnemyGroup::Die() {
  CombatEvents::onRewardDropped.Raise(transform()->position(), m_SCReward, m_HCReward);
  Group::Die();
}

}  // namespace game
