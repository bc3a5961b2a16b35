// The units a crowding step looks at: every unit whose body comes within the gap is among
// them, in registration order, whatever the layout and whatever moved since the last look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "game/combat/group.h"
#include "game/combat/unit_ally_close.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/same_bits.h"
#include "platform/physics/collider.h"
#include "support/combat_world.h"
#include "support/scatter.h"

using namespace game;
using engine::Vector3;
using testsupport::kDino;

namespace {

constexpr float kGap = 0.35f;

// Within the gap as the crowding step measures it: ground distance against the summed widths.
bool Crowds(const Unit& unit, const Vector3& from, float radius) {
  Vector3 apart = from - unit.GetPosition();
  apart.y = 0;
  return apart.magnitude() < radius + unit.m_Collider->worldRadius() + kGap;
}

std::string Where(const Vector3& at) {
  return "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
         ")";
}

using Near = std::span<const NeighbourFinder::Neighbour>;

bool Holds(Near near, const Unit* unit) {
  return std::ranges::find(near, unit, &NeighbourFinder::Neighbour::unit) != near.end();
}

// The place and width an answer gives are the unit's own, bit for bit, as it stands now.
void ExpectAsItIs(const NeighbourFinder::Neighbour& found) {
  EXPECT_TRUE(engine::SameBits(found.position, found.unit->GetPosition()))
      << "a unit given at " << Where(found.position) << " stands at "
      << Where(found.unit->GetPosition());
  EXPECT_TRUE(engine::SameBits(found.radius, found.unit->m_Collider->worldRadius()))
      << "a unit given " << found.radius << " wide is " << found.unit->m_Collider->worldRadius();
}

class UnitsNearTest : public ::testing::Test {
 protected:
  std::vector<Unit*> Spawn(const std::vector<Vector3>& positions) {
    std::vector<Unit*> units;
    for (const Vector3& position : positions)
      units.push_back(arena.Spawn<UnitAlly_Close>(kDino, position));
    return units;
  }
  // The answer from each point holds every unit that crowds it, and keeps the group's order.
  static void ExpectComplete(const Group& group, const std::vector<Vector3>& from, float radius) {
    const std::vector<Unit*> units = group.GetUnits();
    for (const Vector3& point : from) {
      SCOPED_TRACE("from " + Where(point) + ", radius " + std::to_string(radius));
      const auto near = group.GetUnitsNear(point, radius, kGap);
      std::size_t next = 0;
      for (const auto& found : near) {
        while (next < units.size() && units[next] != found.unit)
          ++next;
        ASSERT_LT(next, units.size()) << "a unit out of order or not in the group";
        ++next;
        ExpectAsItIs(found);
      }
      for (std::size_t i = 0; i < units.size(); ++i) {
        if (!Crowds(*units[i], point, radius))
          continue;
        EXPECT_TRUE(Holds(near, units[i]))
            << "unit " << i << " at " << Where(units[i]->GetPosition()) << " left out";
      }
    }
  }
  testsupport::CombatWorld arena;
};

// A dense lattice, scattered units of mixed sizes, a line and a pile on one spot, each
// registered in an order of its own, asked from every unit and from points just inside and
// just outside a unit's reach.
TEST_F(UnitsNearTest, AnyLayoutGivesEveryUnitAWholeScanFinds) {
  testsupport::Scatter next(2468);
  struct Layout {
    const char* what;
    std::vector<Vector3> positions;
    bool mixedSizes = false;
  };
  std::vector<Layout> layouts{
      {"lattice", {}}, {"scattered, mixed sizes", {}, true}, {"a line", {}}, {"a pile", {}}};
  for (int row = 9; row >= 0; --row) {
    for (int column = 0; column < 10; ++column)
      layouts[0].positions.push_back({column * 0.6f, 0, row * 0.6f});
  }
  for (int i = 0; i < 60; ++i) {
    layouts[1].positions.push_back({next(12) - 6, next(2), next(12) - 6});
    layouts[2].positions.push_back({next(40), 0, 3});
    layouts[3].positions.push_back({i < 40 ? 2.0f : 2.0f + next(1), 0, 2});
  }
  float x = 300;
  for (Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    for (Vector3& position : layout.positions)
      position.x += x;  // each layout on its own ground
    const std::vector<Unit*> units = Spawn(layout.positions);
    if (layout.mixedSizes) {
      for (std::size_t i = 0; i < units.size(); i += 3)
        units[i]->transform()->SetLocalScale(Vector3::one() * (i % 2 ? 2.5f : 0.5f));
    }
    std::vector<Vector3> from;
    for (Unit* unit : units) {
      const Vector3 at = unit->GetPosition();
      from.push_back(at);
      // Just inside and just outside the reach of a body as wide as this unit's, on both axes.
      const float reach = 0.4f + unit->m_Collider->worldRadius() + kGap;
      for (const float edge : {reach, std::nextafter(reach, 0.0f), std::nextafter(reach, 1e9f)}) {
        from.push_back({at.x + edge, at.y, at.z});
        from.push_back({at.x, at.y, at.z - edge});
      }
    }
    for (int i = 0; i < 40; ++i)
      from.push_back({x + next(60) - 30, 0, next(60) - 30});
    Group& group = *arena.Group(layout.what, units);
    for (const float radius : {0.4f, 1.0f, 0.0f})
      ExpectComplete(group, from, radius);
    x += 300;
  }
}

// Between two looks units move, grow, are carried by a node of their own, die and are
// removed: each answer is that of the group as it is then.
TEST_F(UnitsNearTest, AnswersFollowMovesSizesCarriersDeathsAndRemovals) {
  std::vector<Vector3> block;
  for (int i = 0; i < 30; ++i)
    block.push_back({static_cast<float>(i % 6) * 4, 0, static_cast<float>(i / 6) * 4});
  const std::vector<Unit*> units = Spawn(block);
  auto* group = arena.Group("Moving", units);
  const Vector3 from{10, 0, 6};
  const auto isNear = [&](const Unit* unit) {
    const Near near = group->GetUnitsNear(from, 0.4f, kGap);
    std::ranges::for_each(near, ExpectAsItIs);
    return Holds(near, unit);
  };
  ASSERT_FALSE(isNear(units[0])) << "far off at first";

  units[0]->transform()->SetPosition({10.5f, 0, 6});
  EXPECT_TRUE(isNear(units[0])) << "moved next to the point";

  units[1]->transform()->SetPosition({12.5f, 0, 6});
  ASSERT_FALSE(isNear(units[1]));
  units[1]->transform()->SetLocalScale(Vector3::one() * 5);
  EXPECT_TRUE(isNear(units[1])) << "grew until its body reaches the point";

  engine::Transform* carrier = arena.world.Create("Carrier")->transform();
  units[29]->transform()->SetParent(carrier);
  ExpectComplete(*group, {from, block[29]}, 0.4f);
  carrier->SetPosition(from - block[29]);
  EXPECT_TRUE(isNear(units[29])) << "carried to the point by its node";

  units[0]->Hit(1000000);
  engine::Destroy(units[0]->gameObject());
  arena.world.Step();
  EXPECT_FALSE(Holds(group->GetUnitsNear(from, 0.4f, kGap), nullptr));
  group->UnregisterUnit(units[1]);
  EXPECT_FALSE(isNear(units[1])) << "no longer in the group";
  ExpectComplete(*group, {from, block[7], block[20]}, 0.4f);
}

}  // namespace
