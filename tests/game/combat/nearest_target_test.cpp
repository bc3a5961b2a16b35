#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/group.h"
#include "game/combat/unit_ally_close.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "support/combat_world.h"
#include "support/scatter.h"

using namespace game;
using testsupport::kDino;

namespace {

// What the nearest target must always be: the smallest squared distance, the first
// registered of equals.
Unit* ScannedNearest(const std::vector<Unit*>& units, const engine::Vector3& from) {
  Unit* nearest = nullptr;
  float best = 0;
  for (Unit* unit : units) {
    const float distance = (unit->transform()->position() - from).sqrMagnitude();
    if (!nearest || distance < best) {
      nearest = unit;
      best = distance;
    }
  }
  return nearest;
}

std::string Named(const std::vector<Unit*>& units, const Unit* unit) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i] == unit)
      return "unit " + std::to_string(i);
  }
  return unit ? "a unit not in the group" : "none";
}

class NearestTargetTest : public ::testing::Test {
 protected:
  std::vector<Unit*> Spawn(const std::vector<engine::Vector3>& positions) {
    std::vector<Unit*> units;
    for (const engine::Vector3& position : positions)
      units.push_back(arena.Spawn<UnitAlly_Close>(kDino, position));
    return units;
  }
  // Asks from each point and compares with the whole scan.
  static void ExpectScanned(Group& group, const std::vector<engine::Vector3>& from) {
    const std::vector<Unit*> units = group.GetUnits();
    for (const engine::Vector3& point : from) {
      SCOPED_TRACE("from (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ", " +
                   std::to_string(point.z) + ")");
      const Unit* expected = ScannedNearest(units, point);
      const Unit* found = group.GetNearestTarget(point);
      EXPECT_EQ(found, expected) << Named(units, found) << " instead of " << Named(units, expected);
    }
  }
  testsupport::CombatWorld arena;
};

// A lattice one apart, registered from its far corner back, asked from points equally far
// from two or four units: the first registered wins even when it lies in a cell searched
// after the others.
TEST_F(NearestTargetTest, TiesGoToTheFirstRegisteredWhereverItLies) {
  std::vector<engine::Vector3> lattice;
  for (int row = 7; row >= 0; --row) {
    for (int column = 7; column >= 0; --column)
      lattice.push_back({static_cast<float>(column), 0, static_cast<float>(row)});
  }
  auto* group = arena.Group("Lattice", Spawn(lattice));
  std::vector<engine::Vector3> from;
  for (float x = -0.5f; x <= 7.5f; x += 0.5f) {
    for (float z = -0.5f; z <= 7.5f; z += 0.5f)
      from.push_back({x, 0, z});
  }
  ExpectScanned(*group, from);
  // (2.5, 3.5) is as far from (2, 3), (3, 3), (2, 4) and (3, 4); (3, 4) came first.
  EXPECT_EQ(group->GetNearestTarget({2.5f, 0, 3.5f})->transform()->position(),
            (engine::Vector3{3, 0, 4}));
}

// Scattered units, clusters, a line and a pile on one spot, asked from inside, from the
// edges and from far away, with heights that count in the distance.
TEST_F(NearestTargetTest, AnyLayoutGivesTheUnitAWholeScanGives) {
  testsupport::Scatter next(12345);
  struct Layout {
    const char* what;
    std::vector<engine::Vector3> positions;
  };
  std::vector<Layout> layouts{
      {"scattered", {}}, {"two clusters", {}}, {"a line", {}}, {"a pile", {}}};
  for (int i = 0; i < 60; ++i) {
    layouts[0].positions.push_back({next(30) - 15, next(2), next(30) - 15});
    const float side = i % 2 ? 40.0f : -40.0f;
    layouts[1].positions.push_back({side + next(3), 0, next(3)});
    layouts[2].positions.push_back({next(50), 0, 7});
    layouts[3].positions.push_back({i < 40 ? 5.0f : 5.0f + next(1), 0, 5});
  }
  std::vector<engine::Vector3> from;
  for (int i = 0; i < 150; ++i)
    from.push_back({next(120) - 60, next(4) - 2, next(120) - 60});
  from.push_back({5, 0, 5});
  from.push_back({1e6f, 0, -1e6f});
  float x = 200;
  for (Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    for (engine::Vector3& position : layout.positions)
      position.x += x;  // each layout on its own ground
    for (engine::Vector3& point : from)
      point.x += x;
    ExpectScanned(*arena.Group(layout.what, Spawn(layout.positions)), from);
    for (engine::Vector3& point : from)
      point.x -= x;
    x += 200;
  }
}

// A fighting formation asked from all round it, near and far, and from lines across it that
// pass close by every cell edge: most cells are left out, never one holding the answer.
TEST_F(NearestTargetTest, AskersRoundAFormationGetTheUnitAWholeScanGives) {
  testsupport::Scatter next(777);
  std::vector<engine::Vector3> ranks;
  for (int rank = 0; rank < 6; ++rank) {
    for (int file = 0; file < 10; ++file)
      ranks.push_back({file * 0.9f + next(0.2f), 0, rank * 0.9f + next(0.2f)});
  }
  auto* group = arena.Group("Ranks", Spawn(ranks));
  std::vector<engine::Vector3> from;
  for (float out = 0.05f; out < 9; out += 0.35f) {
    for (float along = -out; along <= 9 + out; along += 0.1f) {
      from.push_back({along, 0, -out});
      from.push_back({along, 0, 5 + out});
      from.push_back({-out, 0, along});
      from.push_back({9 + out, 0, along});
    }
  }
  for (float across = -1; across <= 10; across += 0.013f) {
    from.push_back({across, 0, 2.3f});
    from.push_back({4.1f, 0, across});
  }
  ExpectScanned(*group, from);
}

// Between two questions units move, one is carried by a node of its own, one dies and one
// is removed: each answer is that of the group as it is then.
TEST_F(NearestTargetTest, AnswersFollowMovesDeathsAndRemovals) {
  std::vector<engine::Vector3> block;
  for (int i = 0; i < 24; ++i)
    block.push_back({static_cast<float>(i % 6) * 3, 0, static_cast<float>(i / 6) * 3});
  const std::vector<Unit*> units = Spawn(block);
  auto* group = arena.Group("Moving", units);
  const engine::Vector3 from{7, 0, 4};
  ASSERT_EQ(group->GetNearestTarget(from), ScannedNearest(units, from));

  units[20]->transform()->SetPosition({7.2f, 0, 4});
  EXPECT_EQ(group->GetNearestTarget(from), units[20]) << "moved next to the point";

  engine::Transform* carrier = arena.world.Create("Carrier")->transform();
  units[20]->transform()->SetParent(carrier);
  EXPECT_EQ(group->GetNearestTarget(from), units[20]);
  carrier->SetPosition({40, 0, 40});
  EXPECT_EQ(group->GetNearestTarget(units[20]->transform()->position()), units[20])
      << "carried off by its node";
  EXPECT_NE(group->GetNearestTarget(from), units[20]);

  units[20]->transform()->SetParent(nullptr);
  units[20]->Hit(1000000);
  EXPECT_NE(group->GetNearestTarget(units[20]->transform()->position()), units[20]) << "died";

  engine::Destroy(units[14]->gameObject());
  arena.world.Step();
  EXPECT_EQ(group->GetNearestTarget(block[14]), ScannedNearest(group->GetUnits(), block[14]))
      << "destroyed";
  for (Unit* unit : group->GetUnits())
    group->UnregisterUnit(unit);
  EXPECT_EQ(group->GetNearestTarget(from), nullptr);
}

}  // namespace
