/*
 * Checks point generators for a circle sector, donut, rectangle, box and sphere, first by the
 * points each lays out and then by how free slots are handed out. The expected values pin the
 * default settings together with the order of the points, because a slot is an index into
 * m_Points. Each test gets its generator from Make, which fills the list before activation, then
 * compares points or takes, locks and frees slots. Random picks go through the global
 * engine::Random state, which one test saves and replays to count the draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>

#include "packages/custom/point_generator_circle.h"
#include "packages/custom/point_generator_donut.h"
#include "packages/custom/point_generator_parallelepiped.h"
#include "packages/custom/point_generator_rectangle.h"
#include "packages/custom/point_generator_sphere.h"
#include "platform/math/random.h"
#include "support/scene_fixture.h"

using namespace CustomPackages;
using engine::Vector3;

namespace {

class PointGeneratorTest : public ::testing::Test {
 protected:
  // Lays the points out before the component is created, as the stored data would be.
  template <class T>
  T* Make(const std::function<void(T&)>& configure = {}) {
    // Configure has to run before Generate, which reads the settings, and both run while the
    // object is inactive. Activating it last lets the component come alive with its points already
    // in place.
    engine::GameObject* object = world.Create("Generator");
    object->SetActive(false);
    T* generator = object->AddComponent<T>();
    if (configure)
      configure(*generator);
    generator->Generate();
    object->SetActive(true);
    return generator;
  }

  testsupport::SceneFixture world;
};

// Distance from the vertical axis: y is left out, so this measures rings lying in the xz plane.
float Radius(const Vector3& p) {
  return std::sqrt(p.x * p.x + p.z * p.z);
}
// The factor is 180/pi. Angles run from the x axis towards z, so a point with x = z > 0 gives 45.
float AngleDegrees(const Vector3& p) {
  return std::atan2(p.z, p.x) * 57.29578f;
}
// The tolerance absorbs the rounding of sine and cosine and is far below the ring spacing of 1, so
// a point cannot count for two rings.
int CountAtRadius(const std::vector<Vector3>& points, float radius) {
  int count = 0;
  for (const Vector3& p : points)
    count += std::fabs(Radius(p) - radius) < 1e-4f ? 1 : 0;
  return count;
}

TEST_F(PointGeneratorTest, DefaultCircleHasThreeRingsOfFiveTenAndFifteenStartingAtMinus45) {
  const auto& points = Make<PointGeneratorCircle>()->m_Points;
  ASSERT_EQ(points.size(), 30u);
  EXPECT_EQ(CountAtRadius(points, 1), 5);
  EXPECT_EQ(CountAtRadius(points, 2), 10);
  EXPECT_EQ(CountAtRadius(points, 3), 15);
  // Rings are stored from the inside out: 5 points, then 10, then 15, so they begin at indices 0,
  // 5 and 5 + 10 = 15.
  for (size_t first : {0u, 5u, 15u})
    EXPECT_NEAR(AngleDegrees(points[first]), -45, 1e-3) << first;
  // The last point of the outer ring is 14 steps past -45. With even steps that makes (40.1 + 45)
  // / 14, about 6.08 degrees, and one more step would end at about 46, outside the sector.
  EXPECT_NEAR(AngleDegrees(points.back()), 40.1, 0.05);
  for (const Vector3& p : points) {
    EXPECT_LT(AngleDegrees(p), 45 - 1e-3);
    EXPECT_EQ(p.y, 0);
  }
}

TEST_F(PointGeneratorTest, DefaultDonutHasRingsAtTwoAndThreeOnly) {
  const auto& points = Make<PointGeneratorDonut>()->m_Points;
  // 25 is 10 + 15, the circle's two outer rings without its inner ring of 5.
  ASSERT_EQ(points.size(), 25u);
  EXPECT_EQ(CountAtRadius(points, 2), 10);
  EXPECT_EQ(CountAtRadius(points, 3), 15);
  EXPECT_EQ(CountAtRadius(points, 4), 0);
}

TEST_F(PointGeneratorTest, DefaultRectangleStartsAtTheCornerAndStopsBelowTheFarEdge) {
  const auto& points = Make<PointGeneratorRectangle>()->m_Points;
  ASSERT_EQ(points.size(), 36u);
  // Six values per axis give 6 * 6 = 36 points, with 1.5 itself left out. Multiples of a half are
  // exact in binary, so looking up floats in a set without a tolerance works here.
  const std::set<float> values{-1.5f, -1, -0.5f, 0, 0.5f, 1};
  for (const Vector3& p : points) {
    EXPECT_TRUE(values.count(p.x)) << p.x;
    EXPECT_TRUE(values.count(p.z)) << p.z;
    EXPECT_EQ(p.y, 0);
  }
  EXPECT_EQ(points[0], Vector3(-1.5f, 0, -1.5f));
  // The second point differs from the first in x, which fixes x as the inner loop; swapping the
  // loops would renumber the slots.
  EXPECT_EQ(points[1], Vector3(-1, 0, -1.5f));
}

TEST_F(PointGeneratorTest, DefaultBoxFillsCellCentresXFastestWhateverOnlyBorders) {
  // The flag must make no difference: a hollow 6 * 6 * 6 box would have 216 - 4 * 4 * 4 = 152
  // points, so the count alone would reveal it taking effect.
  for (bool onlyBorders : {false, true}) {
    const auto& points = Make<PointGeneratorParallelepiped>([&](auto& g) {
                           g.m_OnlyBorders = onlyBorders;
                         })->m_Points;
    ASSERT_EQ(points.size(), 216u);
    const std::set<float> values{-1.25f, -0.75f, -0.25f, 0.25f, 0.75f, 1.25f};
    for (const Vector3& p : points) {
      EXPECT_TRUE(values.count(p.x) && values.count(p.y) && values.count(p.z));
    }
    EXPECT_EQ(points[0], Vector3(-1.25f, -1.25f, -1.25f));
    EXPECT_EQ(points[1], Vector3(-0.75f, -1.25f, -1.25f));
    // Index 6 is one full row of x, so y steps next; index 36 is 6 * 6, one full layer, so z steps
    // last.
    EXPECT_EQ(points[6], Vector3(-1.25f, -0.75f, -1.25f));
    EXPECT_EQ(points[36], Vector3(-1.25f, -1.25f, -0.75f));
  }
}

TEST_F(PointGeneratorTest, DefaultSphereKeepsTheGridPointsInsideTheBall) {
  const auto& points = Make<PointGeneratorSphere>()->m_Points;
  // A grid of step 1 on the half units (0.5, 1.5, 2.5, 3.5 and their negatives) has 35 points per
  // octant within distance 4, and 8 * 35 = 280.
  ASSERT_EQ(points.size(), 280u);
  for (const Vector3& p : points) {
    EXPECT_LE(p.magnitude(), 4);
    EXPECT_GE(p.x, -3.5f);
    EXPECT_LE(p.x, 3.5f);
  }
}

TEST_F(PointGeneratorTest, LoopsRunOnceEvenWhenTheBoundsAreAlreadyReached) {
  // The first ring already lies at radius 5, beyond the limit of 4, and is still laid out. The
  // bound is therefore tested after a pass, not before it.
  auto* wideRing = Make<PointGeneratorCircle>([](auto& g) {
    g.m_LineOffset = 5;
    g.m_Radius = 4;
  });
  ASSERT_EQ(wideRing->m_Points.size(), 25u);  // one ring, at radius 5
  EXPECT_EQ(CountAtRadius(wideRing->m_Points, 5), 25);

  // The sector spans -1 to 1 degree, less than one angular step at radius 1, so the starting point
  // at -1 is the whole result.
  auto* narrowSector = Make<PointGeneratorCircle>([](auto& g) {
    g.m_HalfAngle = 1;
    g.m_Radius = 1;
  });
  ASSERT_EQ(narrowSector->m_Points.size(), 1u);
  EXPECT_NEAR(AngleDegrees(narrowSector->m_Points[0]), -1, 1e-3);
}

TEST_F(PointGeneratorTest, GenerateAppendsAndClearEmpties) {
  auto* generator = Make<PointGeneratorRectangle>();
  // Make has already generated 36 points, so this second call brings the list to 72 instead of
  // replacing it.
  generator->Generate();
  EXPECT_EQ(generator->m_Points.size(), 72u);
  generator->Clear();
  EXPECT_TRUE(generator->m_Points.empty());
}

TEST_F(PointGeneratorTest, NextFreePointTakesTheLowestFreeSlotAndReportsExhaustion) {
  auto* generator = Make<PointGeneratorDonut>();
  Vector3 point;
  for (int i = 0; i < 25; ++i) {
    // Each successful call also takes the slot it returns, which is why the index advances without
    // a call to LockPoint.
    ASSERT_EQ(generator->GetNextFreePoint(point), i);
    EXPECT_EQ(point, generator->m_Points[i]);
  }
  // A value that is no point of the donut shows that the failing call overwrites its output with
  // zero and does not leave it alone.
  point = Vector3(9, 9, 9);
  EXPECT_EQ(generator->GetNextFreePoint(point), -1);
  EXPECT_EQ(point, Vector3::zero());

  // Freed in the order 10, 3 but handed out as 3, 10: the index decides, not the time of freeing.
  generator->FreePoint(10);
  generator->FreePoint(3);
  EXPECT_EQ(generator->GetNextFreePoint(point), 3);
  EXPECT_EQ(generator->GetNextFreePoint(point), 10);
  generator->FreeAllPoints();
  EXPECT_EQ(generator->GetFreePointCount(), 25);
  // Locking takes a slot without asking for its point, so the next search passes over 0 and
  // returns 1.
  generator->LockPoint(0);
  EXPECT_EQ(generator->GetNextFreePoint(point), 1);
}

TEST_F(PointGeneratorTest, SlotsOutsideTheListAreRejectedWithoutChangingAnything) {
  auto* generator = Make<PointGeneratorCircle>();
  // The nearest indices on either side of the valid range 0 to 29.
  for (int index : {-1, 30}) {
    EXPECT_THROW(generator->FreePoint(index), std::out_of_range);
    EXPECT_THROW(generator->LockPoint(index), std::out_of_range);
  }
  EXPECT_EQ(generator->GetFreePointCount(), 30);
}

TEST_F(PointGeneratorTest, RandomFreePointDrawsOncePerCallAndNeverRepeatsASlot) {
  auto* generator = Make<PointGeneratorRectangle>();
  // All points have y = 0, so the pair of x and z identifies a slot.
  std::set<std::pair<float, float>> taken;
  for (int i = 0; i < 36; ++i) {
    const engine::RandomState before = engine::Random::State();
    const Vector3 p = generator->GetRandomFreePoint();
    const engine::RandomState after = engine::Random::State();
    // Rewinds the generator and draws a single number by hand. Ending in the same state proves
    // that the pick used exactly one draw, even when few slots are left, so it cannot be retrying
    // until it hits a free one.
    engine::Random::SetState(before);
    engine::Random::NextUInt();
    EXPECT_EQ(engine::Random::State(), after);
    EXPECT_TRUE(taken.insert({p.x, p.z}).second);
  }
  EXPECT_EQ(generator->GetFreePointCount(), 0);
  // Running out is an exception here, whereas GetNextFreePoint reports it with -1.
  EXPECT_THROW(generator->GetRandomFreePoint(), std::out_of_range);
}

TEST_F(PointGeneratorTest, RandomFreePointWithOneFreeSlotReturnsIt) {
  auto* generator = Make<PointGeneratorDonut>();
  Vector3 point;
  // Takes all the slots; the loop ends on the -1 that signals exhaustion, so its body stays empty.
  while (generator->GetNextFreePoint(point) >= 0) {
  }
  generator->FreePoint(17);
  EXPECT_EQ(generator->GetRandomFreePoint(), generator->m_Points[17]);
  EXPECT_EQ(generator->GetFreePointCount(), 0);
}

TEST_F(PointGeneratorTest, TwoGeneratorsWithDifferentDrawsStandDifferently) {
  auto* first = Make<PointGeneratorCircle>();
  auto* second = Make<PointGeneratorCircle>();
  std::vector<Vector3> a, b;
  // The calls alternate, so the two generators draw from different places in the one shared random
  // sequence. Private sequences with equal seeds would make the lists match.
  for (int i = 0; i < 5; ++i) {
    a.push_back(first->GetRandomFreePoint());
    b.push_back(second->GetRandomFreePoint());
  }
  EXPECT_NE(a, b);
}

}  // namespace
