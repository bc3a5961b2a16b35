/*
 * Checks which points count as inside a polygon, first through the static test with polygons given
 * here, then through an object holding its own polygon.
 */
#include <gtest/gtest.h>

#include "game/level/side_point_path.h"

using namespace game;
using engine::Vector2;

namespace {

TEST(SidePointPathTest, EvenOddRuleWithABoundingBoxFirst) {
  const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // A "U": the notch between its arms lies inside the bounding box, outside the polygon.
  const std::vector<Vector2> u{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  struct Case {
    const std::vector<Vector2>* polygon;
    Vector2 point;
    bool inside;
  };
  // A ray to the right from (1.5, 2) crosses the U at x = 2 and x = 3, an even count, so the notch
  // is outside.
  for (const Case& c :
       {Case{&square, {0.5f, 0.5f}, true}, Case{&square, {1.5f, 0.5f}, false},
        Case{&square, {0.5f, 2}, false}, Case{&u, {1.5f, 2}, false}, Case{&u, {0.5f, 2}, true},
        Case{&u, {1.5f, 0.5f}, true}, Case{&u, {2.5f, 2.9f}, true}}) {
    EXPECT_EQ(SidePointPath::IsPointInPolygon(c.point, *c.polygon), c.inside)
        << c.point.x << ", " << c.point.y;
  }
  EXPECT_FALSE(SidePointPath::IsPointInPolygon({0, 0}, {}));
}

TEST(SidePointPathTest, TheDesignersPolygonIsTestedInXAndY) {
  SidePointPath path;
  path.m_PathPolygon = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The z of 40 must not matter. The next point would be inside if z were read instead of y.
  EXPECT_TRUE(path.IsInsidePath({0.5f, 0.5f, 40}));
  EXPECT_FALSE(path.IsInsidePath({0.5f, 1.5f, 0.5f}));
}

}  // namespace
