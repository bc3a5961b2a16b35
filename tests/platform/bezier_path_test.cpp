/*
 * Tests a path of cubic segments held as one flat list of points: anchor, two controls, anchor,
 * and so on. A path starts with 4 points and grows by 3 per segment, so the tests name points by
 * index and expect those indices to shift when a segment goes in at the front. The last test edits
 * a path through its component and expects the sampled curve to follow without being told.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/path/bezier_path.h"
#include "platform/path/bezier_path_component.h"

using namespace engine;

namespace {

// The cross product's length is twice the triangle's area. It is compared squared, so the limit is
// a length of 1e-4, and points that coincide count as collinear.
bool Collinear(Vector3 a, Vector3 b, Vector3 c) {
  return Vector3::Cross(b - a, c - a).sqrMagnitude() < 1e-8f;
}

TEST(BezierPathTest, NewPathIsOneStraightSegment) {
  BezierPath path;
  ASSERT_EQ(path.NumPoints(), 4);
  EXPECT_EQ(path.NumAnchors(), 2);
  EXPECT_EQ(path.GetPoint(0), Vector3::zero());
  EXPECT_EQ(path.GetPoint(3), Vector3::forward());
  EXPECT_TRUE(Collinear(path.GetPoint(0), path.GetPoint(1), path.GetPoint(3)));
  EXPECT_TRUE(Collinear(path.GetPoint(0), path.GetPoint(2), path.GetPoint(3)));
}

TEST(BezierPathTest, AppendAddsTwoControlsThenTheAnchorAndLeavesSmoothly) {
  BezierPath path;
  path.AddSegmentToEnd({3, 0, 4});
  ASSERT_EQ(path.NumPoints(), 7);
  EXPECT_EQ(path.GetPoint(6), Vector3(3, 0, 4));
  // The new leaving control continues the old end's tangent.
  EXPECT_TRUE(Collinear(path.GetPoint(2), path.GetPoint(3), path.GetPoint(4)));
  EXPECT_GT(Vector3::Dot(path.GetPoint(4) - path.GetPoint(3), Vector3::forward()), 0);
}

TEST(BezierPathTest, PrependPutsBothControlsOnTheLineOfTheOldStart) {
  BezierPath path;
  // Fixes the tangent at the old start along z, so the prepended controls must land at thirds of
  // the way from 0 to -3.
  path.SetPoint(1, {0, 0, 0.5f});
  path.AddSegmentToStart({0, 0, -3});  // on the line: a straight, evenly paced segment
  ASSERT_EQ(path.NumPoints(), 7);
  EXPECT_EQ(path.GetPoint(0), Vector3(0, 0, -3));
  EXPECT_TRUE(Approximately(path.GetPoint(1), {0, 0, -2}));
  EXPECT_TRUE(Approximately(path.GetPoint(2), {0, 0, -1}));
  EXPECT_EQ(path.GetPoint(3), Vector3::zero());

  path.AddSegmentToStart({2, 0, -5});  // off the line: the controls still lie on it
  // Prepending three points moved the old first anchor from index 0 to 3 and its leaving control
  // from 1 to 4.
  const Vector3 oldFirst = path.GetPoint(3), following = path.GetPoint(4);
  EXPECT_TRUE(Collinear(oldFirst, following, path.GetPoint(1)));
  EXPECT_TRUE(Collinear(oldFirst, following, path.GetPoint(2)));
  EXPECT_LT(path.GetPoint(1).z, path.GetPoint(2).z);
}

TEST(BezierPathTest, DeleteRemovesTheAnchorWithItsControlsWhileTwoSegmentsRemain) {
  struct Case {
    int anchor;
    std::vector<Vector3> anchorsLeft;
  };
  // The anchors stand at z 0, 1 and 2, so the two that are left show which one went.
  for (const Case& c : {Case{0, {{0, 0, 1}, {0, 0, 2}}}, Case{1, {{0, 0, 0}, {0, 0, 2}}},
                        Case{2, {{0, 0, 0}, {0, 0, 1}}}}) {
    SCOPED_TRACE(c.anchor);
    BezierPath path;
    path.AddSegmentToEnd({0, 0, 2});
    const int before = path.version();
    path.DeleteSegment(c.anchor);
    ASSERT_EQ(path.NumPoints(), 4);
    EXPECT_EQ(path.GetPoint(0), c.anchorsLeft[0]);
    EXPECT_EQ(path.GetPoint(3), c.anchorsLeft[1]);
    EXPECT_NE(path.version(), before);
  }
  // With one segment left the call changes nothing and does not throw.
  BezierPath single;
  single.DeleteSegment(0);
  EXPECT_EQ(single.NumPoints(), 4);
}

TEST(BezierPathTest, IndicesOutsideThePathThrow) {
  BezierPath path;
  EXPECT_THROW(path.GetPoint(-1), std::out_of_range);
  EXPECT_THROW(path.GetPoint(4), std::out_of_range);
  EXPECT_THROW(path.SetPoint(4, {}), std::out_of_range);
  EXPECT_THROW(path.GetSegment(1), std::out_of_range);
  // Two segments have anchors 0 to 2, so 3 is the first index outside.
  path.AddSegmentToEnd({0, 0, 2});
  EXPECT_THROW(path.DeleteSegment(3), std::out_of_range);
}

TEST(BezierPathTest, ComponentSamplesAgainAfterAnEdit) {
  BezierPathComponent component;
  EXPECT_NEAR(component.vertexPath().length(), 1, 1e-4);
  component.bezierPath().AddSegmentToEnd({0, 0, 3});
  EXPECT_NEAR(component.vertexPath().length(), 3, 1e-3);
  // Point 6 is the last anchor. A distance of 100 lies far past the end and reads as the end
  // point.
  component.bezierPath().SetPoint(6, {0, 0, 5});
  EXPECT_NEAR(component.vertexPath().GetPointAtDistance(100).z, 5, 1e-6);
}

}  // namespace
