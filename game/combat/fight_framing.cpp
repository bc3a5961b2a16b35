#include "game/combat/fight_framing.h"

#include <algorithm>
#include <vector>

#include "game/combat/group.h"
#include "game/combat/unit.h"

namespace game {
namespace {

float FarthestFrom(const Group& group, const engine::Vector3& centre, float radius) {
  for (const Unit* unit : group.GetUnits())
    radius = std::max(radius, engine::Vector3::Distance(unit->GetPosition(), centre));
  return radius;
}

}  // namespace

FightFraming FightFraming::Of(const Group& first, const Group& second) {
  // The middle of the two groups' own middles, not of all units: a large group must not
  // pull the small one out of the picture.
  engine::Vector3 middle;
  int sides = 0;
  for (const Group* group : {&first, &second}) {
    const std::vector<Unit*> units = group->GetUnits();
    if (units.empty())
      continue;
    engine::Vector3 sum;
    for (const Unit* unit : units)
      sum += unit->GetPosition();
    middle += sum / static_cast<float>(units.size());
    ++sides;
  }
  FightFraming framing;
  if (sides == 0)
    return framing;
  framing.centre = middle / static_cast<float>(sides);
  framing.radius = FarthestFrom(second, framing.centre, FarthestFrom(first, framing.centre, 0));
  return framing;
}

FightFraming FightFraming::Around(const Group& group, const engine::Vector3& centre) {
  return {centre, FarthestFrom(group, centre, 0)};
}

}  // namespace game
