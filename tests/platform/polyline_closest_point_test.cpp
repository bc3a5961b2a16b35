#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/math/random.h"
#include "platform/path/polyline_closest_point.h"

using namespace engine;

namespace {

// Every segment tested, with the same arithmetic; the earliest segment wins a tie.
PolylineClosestPoint::Hit WholeScan(const std::vector<Vector3>& points, const Vector3& p) {
  PolylineClosestPoint::Hit best;
  float bestSqrDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
    const Vector3 a = points[i];
    const Vector3 ab = points[i + 1] - a;
    const float sqrLength = ab.sqrMagnitude();
    const float t = sqrLength > 0.0f ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / sqrLength) : 0.0f;
    const float sqrDistance = (a + ab * t - p).sqrMagnitude();
    if (sqrDistance < bestSqrDistance) {
      best = {i, t};
      bestSqrDistance = sqrDistance;
    }
  }
  return best;
}

struct Layout {
  std::string name;
  std::vector<Vector3> points;
};

std::vector<Vector3> Line(int segments, Vector3 from, Vector3 step) {
  std::vector<Vector3> points;
  for (int i = 0; i <= segments; ++i)
    points.push_back(from + step * static_cast<float>(i));
  return points;
}

// Goes along the same 40 segments three times, so that every spot near it ties between
// three stretches far apart in the list.
std::vector<Vector3> Retraced() {
  std::vector<Vector3> points;
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i <= 40; ++i) {
      const int k = pass % 2 == 0 ? i : 40 - i;
      if (!points.empty() && pass > 0 && i == 0)
        continue;
      points.push_back({0.5f * static_cast<float>(k), 0, 0});
    }
  }
  return points;
}

// Every vertex the same distance from the centre, the centre itself a tie of all.
std::vector<Vector3> Circle() {
  std::vector<Vector3> points;
  for (int i = 0; i <= 200; ++i) {
    const float angle = 2 * Mathf::PI * static_cast<float>(i) / 200;
    points.push_back({4 * std::cos(angle), 0, 4 * std::sin(angle)});
  }
  return points;
}

// Sides of 4 in 16 segments each, all on exact binary fractions.
std::vector<Vector3> Square() {
  std::vector<Vector3> points = Line(16, {0, 0, 0}, {0.25f, 0, 0});
  for (const Vector3& step : {Vector3(0, 0, 0.25f), Vector3(-0.25f, 0, 0), Vector3(0, 0, -0.25f)}) {
    const std::vector<Vector3> side = Line(16, points.back(), step);
    points.insert(points.end(), side.begin() + 1, side.end());
  }
  return points;
}

// Two runs: a straight stretch at x = 0, then a stretch whose box holds (2, 0, 0) and whose
// nearest segment to it is as near as the first stretch's: it is searched first, yet the
// first stretch's earlier segment must win.
std::vector<Vector3> TieBehindANearerBox() {
  std::vector<Vector3> points = Line(16, {0, 0, -8}, {0, 0, 1});
  for (const Vector3& p : {Vector3(0, 50, 8), Vector3(4, 50, -2)})
    points.push_back(p);
  const std::vector<Vector3> along = Line(13, {4, 0, -2}, {0, 0, 0.5f});
  points.insert(points.end(), along.begin(), along.end());
  return points;
}

// A level-like trail: forward with swings to either side and some height.
std::vector<Vector3> Winding() {
  std::vector<Vector3> points;
  for (int i = 0; i < 1500; ++i) {
    const float d = 0.1f * static_cast<float>(i);
    points.push_back({6 * std::sin(d * 0.25f), 0.3f * std::sin(d), d});
  }
  return points;
}

// Many points on one spot (zero-length segments) between short moves away.
std::vector<Vector3> Pile() {
  std::vector<Vector3> points(40, Vector3(1, 0, 1));
  points[7] = {3, 0, 1};
  points[25] = {1, 0, -2};
  points.push_back({1, 0, 1});
  return points;
}

std::vector<Layout> Layouts() {
  return {
      {"one segment", Line(1, {0, 0, 0}, {2, 0, 0})},
      {"one run", Line(16, {0, 0, 0}, {0, 0, 0.25f})},
      {"one run and one segment", Line(17, {0, 0, 0}, {0, 0, 0.25f})},
      {"uneven runs", Line(83, {-3, 1, 2}, {0.1f, 0, 0.07f})},
      {"retraced", Retraced()},
      {"circle", Circle()},
      {"square", Square()},
      {"winding", Winding()},
      {"pile", Pile()},
      {"tie behind a nearer box", TieBehindANearerBox()},
  };
}

// A lattice over the layout's surroundings (its vertices and midpoints among them), the
// vertices themselves, random spots with heights, and a few far away.
std::vector<Vector3> Spots(const std::vector<Vector3>& points) {
  Vector3 min = points.front();
  Vector3 max = points.front();
  for (const Vector3& p : points) {
    min = Vector3::Min(min, p);
    max = Vector3::Max(max, p);
  }
  min -= Vector3(3, 1, 3);
  max += Vector3(3, 1, 3);
  std::vector<Vector3> spots(points);
  for (float x = min.x; x <= max.x; x += 0.25f) {
    for (float z = min.z; z <= max.z; z += 0.25f)
      spots.push_back({x, 0, z});
  }
  Random::InitState(11);
  for (int i = 0; i < 300; ++i)
    spots.push_back(
        {Random::Range(min.x, max.x), Random::Range(min.y, max.y), Random::Range(min.z, max.z)});
  for (const Vector3& far : {Vector3(1e6f, 0, 0), Vector3(0, -1e6f, 0), Vector3(-5e3f, 0, 7e3f)})
    spots.push_back(far);
  return spots;
}

TEST(PolylineClosestPointTest, AnyLayoutGivesTheHitOfAWholeScan) {
  for (const Layout& layout : Layouts()) {
    const PolylineClosestPoint closest(layout.points);
    for (const Vector3& spot : Spots(layout.points)) {
      const PolylineClosestPoint::Hit found = closest.Find(spot);
      const PolylineClosestPoint::Hit expected = WholeScan(layout.points, spot);
      ASSERT_EQ(found.segment, expected.segment)
          << layout.name << " at " << spot.x << ", " << spot.y << ", " << spot.z;
      ASSERT_EQ(found.fraction, expected.fraction)
          << layout.name << " at " << spot.x << ", " << spot.y << ", " << spot.z;
    }
  }
}

TEST(PolylineClosestPointTest, TiesGoToTheEarliestSegment) {
  struct Case {
    std::string name;
    std::vector<Vector3> points;
    Vector3 spot;
    int segment;
  };
  const std::vector<Case> cases = {
      // The last pass over the same stretch lies far down the list.
      {"retraced", Retraced(), {7.25f, 0, 2}, 14},
      // Four sides at the same distance from the centre, each its own run.
      {"square centre", Square(), {2, 0, 2}, 7},
      {"pile spot", Pile(), {1, 0, 1}, 0},
      {"tie behind a nearer box", TieBehindANearerBox(), {2, 0, 0}, 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PolylineClosestPoint(c.points).Find(c.spot).segment, c.segment) << c.name;
}

TEST(PolylineClosestPointTest, ASpotThatIsNotANumberGetsTheStart) {
  const PolylineClosestPoint closest(Winding());
  const PolylineClosestPoint::Hit hit = closest.Find({std::nanf(""), 0, 3});
  EXPECT_EQ(hit.segment, 0);
  EXPECT_EQ(hit.fraction, 0);
}

}  // namespace
