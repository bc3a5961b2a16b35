#include <gtest/gtest.h>

#include <cmath>

#include "game/level/path_clearance.h"
#include "platform/path/bezier_path.h"
#include "platform/path/vertex_path.h"

using engine::BezierPath;
using engine::Vector3;
using engine::VertexPath;
using game::ClearOfPath;

namespace {

// Straight along +z from the origin, 30 long.
BezierPath Straight() {
  BezierPath path;
  path.SetPoint(1, {0, 0, 10});
  path.SetPoint(2, {0, 0, 20});
  path.SetPoint(3, {0, 0, 30});
  return path;
}

// Up along x = 0 and back down along x = 6: a hairpin whose legs lie 6 apart.
BezierPath Hairpin() {
  BezierPath path;
  path.SetPoint(1, {0, 0, 20});
  path.SetPoint(2, {6, 0, 20});
  path.SetPoint(3, {6, 0, 0});
  return path;
}

TEST(PathClearanceTest, PropsNearThePathAreMirroredOutAndClearOnesStay) {
  const VertexPath path(Straight());
  struct Case {
    const char* name;
    Vector3 wanted;
    Vector3 side;
    Vector3 placed;
  };
  const Case cases[] = {
      {"clear already", {7, 0.3f, 12}, {1, 0, 0}, {7, 0.3f, 12}},
      {"just at the clearance", {-5, 0, 12}, {-1, 0, 0}, {-5, 0, 12}},
      {"inside, right", {3, 0.3f, 12}, {1, 0, 0}, {7, 0.3f, 12}},
      {"inside, left", {-1, 0, 8}, {1, 0, 0}, {-9, 0, 8}},
      {"on the middle line", {0, 0, 15}, {-1, 0, 0}, {-10, 0, 15}},
  };
  for (const Case& c : cases) {
    const auto placed = ClearOfPath(path, c.wanted, c.side, 5);
    ASSERT_TRUE(placed.has_value()) << c.name;
    EXPECT_TRUE(engine::Approximately(*placed, c.placed, 1e-3f))
        << c.name << ": " << placed->x << ", " << placed->y << ", " << placed->z;
  }
}

float Gap(const VertexPath& path, const Vector3& point) {
  const Vector3 nearest = path.GetPointAtDistance(path.GetClosestDistanceAlongPath(point));
  return std::hypot(point.x - nearest.x, point.z - nearest.z);
}

TEST(PathClearanceTest, APropPushedOffOneLegIsClearOfTheOtherOrNotPlaced) {
  const VertexPath path(Hairpin());
  // At z = 5 the legs run about 5.7 apart. A clearance of 2 mirrors a prop 0.9 from the left
  // leg out to where neither leg comes within 2; one of 4 leaves no room between them.
  const auto pushed = ClearOfPath(path, {1, 0, 5}, {1, 0, 0}, 2);
  ASSERT_TRUE(pushed.has_value());
  EXPECT_GE(Gap(path, *pushed), 2 - 1e-3f);
  EXPECT_GT(pushed->x, 2);
  EXPECT_LT(pushed->x, 4);
  EXPECT_FALSE(ClearOfPath(path, {2, 0, 5}, {1, 0, 0}, 4).has_value());
}

}  // namespace
