/*
 * Checks the prints a steered unit leaves as it covers ground. A marker follows the unit in whole
 * strides, and each stride it makes up leaves one print beside the unit's present position, left
 * and right in turn. The tests place the unit directly and run a single steering step, so the
 * distance covered is exact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/fx/particle_system.h"
#include "platform/log/log.h"
#include "support/combat_world.h"

using namespace testsupport;
using engine::Vector3;

namespace {

constexpr float kOffset = 0.25f;

class FootprintsTest : public ::testing::Test {
 protected:
  SteeredUnit* Walker(float stride, Vector3 start = {}) {
    // The fields are filled in the setup callback because the stride is already examined while the
    // unit is being made.
    return arena.Steered(start, [&](SteeredUnit& unit) {
      unit.m_FootprintsPrefab =
          engine::AssetDatabase::Load<engine::ParticleSystem>("templates/fx/footprints.json");
      unit.m_FootprintsDistance = stride;
      unit.m_FootprintsOffset = kOffset;
    });
  }
  // Puts the unit at `z` on the forward axis and runs one steering step from there.
  static const std::vector<engine::Particle>& WalkTo(SteeredUnit* unit, float z) {
    unit->transform()->SetPosition({0, 0, z});
    unit->Move({0, 0, z + 10}, 4, 1);
    // Returns the live list, so a reference kept by a test also shows prints added by later calls.
    return unit->GetFootprints()->particles();
  }

  CombatWorld arena;
};

TEST_F(FootprintsTest, ShortStepsLeaveNothingAndALongStepLeavesAlternatingPrintsBesideTheUnit) {
  SteeredUnit* unit = Walker(1);
  EXPECT_TRUE(WalkTo(unit, 0.9f).empty());
  const auto& prints = WalkTo(unit, 2.5f);
  // From 0 to 2.5 the marker moves to 1 and then 2, which makes two prints, both at z = 2.5, with
  // 0.5 left pending.
  ASSERT_EQ(prints.size(), 2u);
  EXPECT_TRUE(engine::Approximately(prints[0].position, {-kOffset, 0.2f, 2.5f}));
  EXPECT_TRUE(engine::Approximately(prints[1].position, {kOffset, 0.2f, 2.5f}));
  EXPECT_EQ(WalkTo(unit, 2.9f).size(), 2u);  // 0.9 pending since the marker at 2
  ASSERT_EQ(WalkTo(unit, 3.1f).size(), 3u);
  EXPECT_TRUE(engine::Approximately(prints[2].position, {-kOffset, 0.2f, 3.1f}));
}

TEST_F(FootprintsTest, AUnitMadeAwayFromTheOriginCountsItsStrideFromWhereItStood) {
  SteeredUnit* unit = Walker(1, {30, 0, 0});
  unit->transform()->SetPosition({30, 0, 0.5f});
  unit->Move({30, 0, 10}, 4, 1);
  // Only 0.5 has been covered since the start. A marker left at the origin would count 30 units
  // and leave prints.
  EXPECT_TRUE(unit->GetFootprints()->particles().empty());
}

TEST_F(FootprintsTest, ExactlyTwoStridesLeaveOnePrintAndAFullStridePending) {
  SteeredUnit* unit = Walker(1);
  // A print needs more than a full stride: 2 exceeds 1, so the marker moves to 1, but the
  // remaining 1 does not exceed 1. At 2.05 the remainder is 1.05 and the second print falls.
  EXPECT_EQ(WalkTo(unit, 2).size(), 1u);
  EXPECT_EQ(WalkTo(unit, 2).size(), 1u);
  EXPECT_EQ(WalkTo(unit, 2.05f).size(), 2u);
}

TEST_F(FootprintsTest, LeftPrintsTurnUpToFifteenDegreesOneWayAndRightPrintsTheOther) {
  SteeredUnit* unit = Walker(0.5f);
  // A stride of 0.5 over 40 units calls for more prints than the emitter can hold, so the count
  // stops at its limit.
  const auto& prints = WalkTo(unit, 40);
  ASSERT_EQ(prints.size(), 60u);  // the emitter's particle budget
  for (size_t i = 0; i < prints.size(); ++i) {
    const float angle = prints[i].rotation3D.z;
    const bool left = i % 2 == 0;
    EXPECT_EQ(prints[i].position.x < 0, left) << i;
    EXPECT_GE(angle, left ? -15.0f : 0.0f) << i;
    EXPECT_LE(angle, left ? 0.0f : 15.0f) << i;
  }
}

TEST_F(FootprintsTest, AStrideThatIsNotPositiveLeavesNoPrintsAndDoesNotHang) {
  for (float stride : {0.0f, -1.0f}) {
    // Capture starts before the unit is made, since the message is logged during its creation.
    engine::LogCapture log;
    SteeredUnit* unit = Walker(stride);
    EXPECT_TRUE(log.Contains("m_FootprintsDistance must be greater than 0"));
    EXPECT_TRUE(WalkTo(unit, 5).empty());
    // Bad stride settings cost the unit its prints but not its movement.
    EXPECT_GT(unit->m_Rigidbody->velocity().magnitude(), 0);
  }
}

}  // namespace
