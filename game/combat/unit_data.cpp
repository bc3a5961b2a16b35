/*
 * Passes the unit templates and the level tables to a field visitor under their names. The four
 * unit headers are needed here because unit_data.h only forward-declares the classes that the
 * template lists refer to.
 */
#include "game/combat/unit_data.h"

#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/combat/unit_enemy_close.h"
#include "game/combat/unit_enemy_distant.h"
#include "platform/assets/field_visitor.h"

namespace game {

void UnitData::Visit(engine::FieldVisitor& v) {
  v.Field("m_CloseAllyUnits", m_CloseAllyUnits);
  v.Field("m_DistantAllyUnits", m_DistantAllyUnits);
  v.Field("m_CloseEnemyUnits", m_CloseEnemyUnits);
  v.Field("m_DistantEnemyUnits", m_DistantEnemyUnits);
  v.Field("m_CloseUnitLife", m_CloseUnitLife);
  v.Field("m_DistantUnitLife", m_DistantUnitLife);
  v.Field("m_CloseUnitDamage", m_CloseUnitDamage);
  v.Field("m_DistantUnitDamage", m_DistantUnitDamage);
}

}  // namespace game
