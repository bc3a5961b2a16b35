#include "game/combat/fight_framing.h"

#include <algorithm>
#include <vector>

#include "game/combat/group.h"
#include "game/combat/unit.h"

namespace game {

FightFraming FightFraming::Of(const Group& first, const Group& second) {
  std::vector<engine::Vector3> points;
  // The middle of the two groups' own middles, not of all units: a large group must not
  // pull the small one out of the picture.
  engine::Vector3 middle;
  int sides = 0;
  for (const Group* group : {&first, &second}) {
    const std::vector<Unit*> units = group->GetUnits();
    if (units.empty())
      continue;
    engine::Vector3 sum;
    for (const Unit* unit : units) {
      points.push_back(unit->GetPosition());
      sum += points.back();
    }
    middle += sum / static_cast<float>(units.size());
    ++sides;
  }
  FightFraming framing;
  if (sides == 0)
    return framing;
  framing.centre = middle / static_cast<float>(sides);
  for (const engine::Vector3& point : points)
    framing.radius = std::max(framing.radius, engine::Vector3::Distance(point, framing.centre));
  return framing;
}

}  // namespace game
