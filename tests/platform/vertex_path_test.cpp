/*
 * Checks VertexPath, which turns a Bézier path into evenly spaced points and answers questions by
 * distance along it: the point, the direction, and the distance nearest to a given position. The
 * helpers build paths whose right answers are known, a straight line and a quarter circle, or hard
 * to search, a winding one. The rest covers the edges: distances beyond the ends, handles lying on
 * their anchors, a path of no length and spacings that cannot work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/math/random.h"
#include "platform/path/vertex_path.h"

using namespace engine;

namespace {

// A quarter circle of radius 5 about the origin, from (5, 0, 0) to (0, 0, 5), as one Bézier
// segment (the usual 0.5523 handle length keeps it within 0.03 % of the circle).
BezierPath QuarterCircle() {
  const float k = 0.5523f * 5;
  BezierPath path;
  path.SetPoint(0, {5, 0, 0});
  path.SetPoint(1, {5, 0, k});
  path.SetPoint(2, {k, 0, 5});
  path.SetPoint(3, {0, 0, 5});
  return path;
}

// Handles at the thirds make z grow evenly with the curve parameter. Point 0 keeps its default,
// which the tests need to be the origin.
BezierPath Straight(float length) {
  BezierPath path;
  path.SetPoint(1, {0, 0, length / 3});
  path.SetPoint(2, {0, 0, 2 * length / 3});
  path.SetPoint(3, {0, 0, length});
  return path;
}

// S-bends that come back close to themselves, so that the nearest point can be far along.
BezierPath Winding() {
  BezierPath path;
  path.SetPoint(1, {6, 0, 0});
  path.SetPoint(2, {6, 0, 4});
  path.SetPoint(3, {0, 0, 4});
  path.AddSegmentToEnd({0, 0, 8});
  // Points 4 and 5 come into being with the segment added above, so their handles can only be set
  // after it. The last segment keeps the handles it was given.
  path.SetPoint(4, {-6, 0, 4});
  path.SetPoint(5, {-6, 0, 8});
  path.AddSegmentToEnd({3, 0, 1});
  return path;
}

// How close the polyline comes to `p`, testing every segment.
float BruteForceGap(const VertexPath& vertexPath, const Vector3& p) {
  const auto& points = vertexPath.points();
  float best = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector3 ab = points[i + 1] - points[i];
    // Projects p onto the segment and stays within its ends. From (0, 0, 0) to (0, 0, 2) with p at
    // (1, 0, 3), t is 6 / 4 = 1.5, cut to 1, so the gap is measured from the end point.
    // Neighbouring points must differ, or this divides by zero.
    const float t = Mathf::Clamp01(Vector3::Dot(p - points[i], ab) / ab.sqrMagnitude());
    best = std::min(best, Vector3::Distance(points[i] + ab * t, p));
  }
  return best;
}

TEST(VertexPathTest, StraightPathIsSampledOnTheSpacingGridUpToItsEnd) {
  VertexPath path(Straight(1.0f));
  EXPECT_NEAR(path.length(), 1.0f, 1e-5);
  // The default spacing is 0.1, so a length of 1 has 10 intervals and 11 points.
  ASSERT_EQ(path.points().size(), 11u);  // no sliver interval before the end
  for (size_t k = 0; k < path.points().size(); ++k)
    EXPECT_NEAR(path.points()[k].z, 0.1f * k, 1e-5) << k;
  EXPECT_EQ(path.points().back(), Vector3(0, 0, 1));
}

TEST(VertexPathTest, DistancesOutsideThePathAreClampedToItsEnds) {
  VertexPath path(Straight(10.0f));
  struct Case {
    float distance;
    float z;
  };
  // 2.55 falls halfway between the samples at 2.5 and 2.6, so it also tests the step between two
  // points.
  for (const Case& c : {Case{-3, 0}, Case{0, 0}, Case{2.55f, 2.55f}, Case{10, 10}, Case{12, 10}}) {
    EXPECT_NEAR(path.GetPointAtDistance(c.distance).z, c.z, 1e-4) << c.distance;
    EXPECT_TRUE(Approximately(path.GetDirectionAtDistance(c.distance), Vector3::forward()));
  }
  EXPECT_EQ(path.GetPointAtDistance(path.length()), path.points().back());
}

TEST(VertexPathTest, PointsAndDirectionsFollowACurveSmoothly) {
  const float radius = 5;
  VertexPath path(QuarterCircle());
  EXPECT_NEAR(path.length(), 0.5f * Mathf::PI * radius, 0.01f);
  Vector3 previous = path.GetDirectionAtDistance(0);
  // The step is no multiple of the sample spacing, so the queries fall at changing places between
  // samples.
  for (float d = 0; d <= path.length(); d += 0.037f) {
    const Vector3 p = path.GetPointAtDistance(d);
    const Vector3 direction = path.GetDirectionAtDistance(d);
    EXPECT_NEAR(p.magnitude(), radius, 0.01f) << d;
    EXPECT_NEAR(direction.magnitude(), 1, 1e-5) << d;
    EXPECT_NEAR(Vector3::Dot(direction, p.normalized()), 0, 0.01f) << d;  // tangent to the circle
    // 0.037 along a radius of 5 turns by 0.42 degrees; jumps would show as more.
    EXPECT_LT(Vector3::Angle(previous, direction), 0.6f) << d;
    previous = direction;
  }
  // At (0, 0, 5) the curve comes in from the handle at (k, 0, 5), so it runs towards negative x.
  EXPECT_TRUE(Approximately(path.GetDirectionAtDistance(path.length()), Vector3::left()));
}

TEST(VertexPathTest, ClosestDistanceMatchesAFullScan) {
  VertexPath path(Winding());
  // A fixed seed gives the same 500 points on each run, so a failure can be repeated.
  Random::InitState(7);
  for (int i = 0; i < 500; ++i) {
    const Vector3 p(Random::Range(-10.0f, 10.0f), Random::Range(-2.0f, 2.0f),
                    Random::Range(-4.0f, 12.0f));
    const Vector3 found = path.GetPointAtDistance(path.GetClosestDistanceAlongPath(p));
    // The gaps are compared and not the distances along the path, because two stretches can be
    // equally near and either is then a right answer.
    EXPECT_NEAR(Vector3::Distance(found, p), BruteForceGap(path, p), 1e-4) << i;
  }
  // A point on the path leads back to its own distance. That holds only where the path does not
  // meet itself, so new values here need the same care.
  for (float d : {0.0f, 3.3f, 12.0f, path.length()})
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(path.GetPointAtDistance(d)), d, 1e-3) << d;
}

TEST(VertexPathTest, ControlOnItsAnchorStillGivesADirection) {
  // With a handle on its anchor the curve's derivative is zero at that end, so the direction has
  // to come from somewhere other than the derivative there.
  BezierPath path = Straight(3);
  path.SetPoint(1, path.GetPoint(0));
  path.SetPoint(2, path.GetPoint(3));
  VertexPath vertexPath(path);
  EXPECT_TRUE(Approximately(vertexPath.GetDirectionAtDistance(0), Vector3::forward()));
  EXPECT_TRUE(Approximately(vertexPath.GetDirectionAtDistance(3), Vector3::forward()));
}

TEST(VertexPathTest, PathOfOnePointHasLengthZeroAndAnswersWithThatPoint) {
  BezierPath path;
  for (int i = 0; i < 4; ++i)
    path.SetPoint(i, {1, 2, 3});
  VertexPath vertexPath(path);
  // Exact comparisons: nothing may be divided by the zero length, which would turn the answers
  // into NaN.
  EXPECT_EQ(vertexPath.length(), 0);
  EXPECT_EQ(vertexPath.GetPointAtDistance(0.5f), Vector3(1, 2, 3));
  EXPECT_EQ(vertexPath.GetClosestDistanceAlongPath({9, 9, 9}), 0);
}

TEST(VertexPathTest, SpacingMustBeAboveZero) {
  // NaN is listed because it compares false with everything, so a test for spacing <= 0 alone
  // would let it through.
  for (float spacing : {0.0f, -0.1f, std::nanf(""), Mathf::Infinity})
    EXPECT_THROW(VertexPath(BezierPath(), spacing), std::invalid_argument) << spacing;
}

}  // namespace
