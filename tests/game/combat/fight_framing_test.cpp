/*
 * Checks the centre and radius computed to frame two fighting groups, or one group around a given
 * point. Units are spawned at exact spots and put in hand-made groups, and the world is never
 * stepped, so the expected values follow from the coordinates alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/combat/fight_framing.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_enemy_close.h"
#include "support/combat_world.h"

using namespace game;
using namespace testsupport;
using engine::Vector3;

namespace {

class FightFramingTest : public ::testing::Test {
 protected:
  HandGroup* Standing(const char* name, const char* unitTemplate,
                      const std::vector<Vector3>& spots) {
    std::vector<Unit*> units;
    for (const Vector3& spot : spots)
      units.push_back(arena.Spawn<Unit>(unitTemplate, spot));
    return arena.Group(name, units);
  }

  CombatWorld arena;
};

// Two close allies against a line of enemies stretched far along z: the middle is between
// the groups' own middles, and the reach is set by whichever side spreads farther.
TEST_F(FightFramingTest, AFightReachesTheFarthestUnitOfEitherSide) {
  HandGroup* allies = Standing("Allies", kDino, {{0, 0, 0}, {2, 0, 0}});
  HandGroup* enemies = Standing("Enemies", kEnemyClose, {{10, 0, 0}, {10, 0, 10}});
  // Swapping the two groups must not change the result.
  for (const auto& [first, second] : {std::pair{allies, enemies}, std::pair{enemies, allies}}) {
    const FightFraming framing = FightFraming::Of(*first, *second);
    // The allies' middle is (1, 0, 0) and the enemies' (10, 0, 5), so halfway is (5.5, 0, 2.5).
    // The enemy at (10, 0, 10) is about 8.75 away, farther than the ally at the origin with about
    // 6.04.
    EXPECT_TRUE(engine::Approximately(framing.centre, {5.5f, 0, 2.5f}));
    EXPECT_NEAR(framing.radius, Vector3::Distance({10, 0, 10}, {5.5f, 0, 2.5f}), 1e-4f);
  }
}

TEST_F(FightFramingTest, ASideWithNobodyLeftLeavesTheOtherFramedAlone) {
  HandGroup* allies = Standing("Allies", kDino, {{0, 0, 0}, {4, 0, 0}});
  HandGroup* nobody = arena.Group("Nobody");
  const FightFraming framing = FightFraming::Of(*nobody, *allies);
  // An empty group must not count as a middle at the origin, which would pull the centre to (1, 0,
  // 0).
  EXPECT_TRUE(engine::Approximately(framing.centre, {2, 0, 0}));
  EXPECT_NEAR(framing.radius, 2, 1e-4f);
}

TEST_F(FightFramingTest, OnTheMarchTheArmyIsFramedAroundItsNode) {
  HandGroup* army = Standing("Army", kDino, {{3, 0, 4}, {0, 0, -1}});
  const FightFraming framing = FightFraming::Around(*army, {0, 0, 0});
  EXPECT_EQ(framing.centre, Vector3(0, 0, 0));
  // The unit at (3, 0, 4) is 5 away from the node and the other only 1. The centre stays on the
  // node, not on the units' own middle.
  EXPECT_NEAR(framing.radius, 5, 1e-4f);
}

}  // namespace
