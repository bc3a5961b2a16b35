/*
 * Pins the results and conventions of the math types: scalar helpers, vectors, quaternions,
 * matrices, colours, animation curves and random numbers. Checks compare a call with a value
 * worked out by hand, or compare two routes to the same result, with a tolerance where rounding
 * comes in. Angles are in degrees, +z is forward and a product of rotations applies its right-hand
 * factor first. The random tests share one global generator, whose state their fixture saves
 * before each test and restores after it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/math/animation_curve.h"
#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/random.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {
namespace {

constexpr float kEps = 1e-4f;

// Approximately gives only true or false, so the source text of both arguments is added to the
// failure message.
#define EXPECT_VEC3_NEAR(a, b) EXPECT_TRUE(Approximately((a), (b), kEps)) << #a " vs " #b
#define EXPECT_QUAT_SAME(a, b) EXPECT_TRUE(Approximately((a), (b), kEps)) << #a " vs " #b

// ---- Mathf ------------------------------------------------------------------

TEST(Mathf, RoundHalvesToEvenIncludingNegatives) {
  // A half goes to its even neighbour, so 1.5 and 2.5 both give 2. std::round would go away from
  // zero and give 3 for 2.5.
  EXPECT_EQ(Mathf::RoundToInt(0.5f), 0);
  EXPECT_EQ(Mathf::RoundToInt(1.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
  EXPECT_EQ(Mathf::RoundToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::RoundToInt(-1.5f), -2);
  EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
  EXPECT_EQ(Mathf::RoundToInt(-3.5f), -4);
  // Just off the half the nearer integer wins, whether it is even or odd.
  EXPECT_EQ(Mathf::RoundToInt(2.4999f), 2);
  EXPECT_EQ(Mathf::RoundToInt(2.5001f), 3);
  EXPECT_EQ(Mathf::RoundToInt(-2.6f), -3);
  float negZero = Mathf::Round(-0.5f);
  EXPECT_EQ(negZero, 0.0f);
  // Negative zero compares equal to zero, so only the sign bit shows that Round kept the sign of
  // -0.5.
  EXPECT_TRUE(std::signbit(negZero));
  EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
}

// Numbers from data can reach any float; none may turn into undefined behaviour on the way
// to an int.
TEST(Mathf, ConversionsToIntStayDefinedForEveryFloat) {
  // Casting a float outside int's range, or NaN, to int is undefined in C++. The expected results
  // are therefore the nearer limit of int for values out of range and 0 for NaN.
  struct Case {
    float value;
    int floor, ceil, round;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {2147483647.0f, INT_MAX, INT_MAX, INT_MAX},  // the float is 2^31, one beyond int
      {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
      {-2147483904.0f, INT_MIN, INT_MIN, INT_MIN},  // the next float below int
      {1e30f, INT_MAX, INT_MAX, INT_MAX},
      {-1e30f, INT_MIN, INT_MIN, INT_MIN},
      {Mathf::Infinity, INT_MAX, INT_MAX, INT_MAX},
      {-Mathf::Infinity, INT_MIN, INT_MIN, INT_MIN},
      {nan, 0, 0, 0},
      {2147483520.0f, 2147483520, 2147483520, 2147483520},  // the largest float inside int
      {-7.5f, -8, -7, -8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
    EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
  }
}

TEST(Mathf, ScalarHelpers) {
  // Zero counts as positive, so the result is 1 and not 0.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  // Lerp clamps t = 2 to 1 and stops at the end value; LerpUnclamped carries on to 0 + 10 * 2 =
  // 20.
  EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  // Equal ends would mean a division by zero, so the result is defined as 0.
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
  // Repeat wraps upwards, -0.5 + 2 = 1.5, where std::fmod would keep the sign and give -0.5.
  EXPECT_NEAR(Mathf::Repeat(-0.5f, 2.0f), 1.5f, 1e-6f);
  // PingPong turns back at the length: 3 is 1 past 2, which gives 2 - 1 = 1.
  EXPECT_NEAR(Mathf::PingPong(3.0f, 2.0f), 1.0f, 1e-6f);
  // The difference takes the shorter way round through 0, and its sign gives the direction.
  EXPECT_NEAR(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
  EXPECT_NEAR(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f, 1e-4f);
  // Half of the 20 degree difference is added to 350, and the result is left at 360 rather than
  // wrapped to 0.
  EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.5f), 0.5f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  // Floor goes towards minus infinity; a plain cast would truncate -0.5 to 0.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

// ---- Vectors ----------------------------------------------------------------

TEST(Vector, AxesAndCross) {
  // Each axis is the cross product of the next two in the cycle right, up, forward. Swapping the
  // operands would negate the result.
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
  Vector3 v(1, 2, 3);
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v[2], 3.0f);
  v[1] = 5.0f;
  EXPECT_EQ(v.y, 5.0f);
  EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
  EXPECT_EQ(static_cast<Vector2>(Vector3(1, 2, 3)), Vector2(1, 2));
  // A zero vector has no direction, and dividing by its length would give NaN, so it stays zero.
  EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
  EXPECT_NEAR(Vector3(3, 0, 4).magnitude(), 5.0f, 1e-6f);
}

TEST(Vector, AnglesProjectionsAndClamps) {
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, kEps);
  // The last argument is the axis that decides the sign: about up, turning from forward to right
  // is positive and to left negative.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f,
              kEps);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f,
              kEps);
  // The length of the vector projected onto drops out, so (0, 2, 0) picks the y part 3 just as a
  // unit vector would.
  EXPECT_VEC3_NEAR(Vector3::Project(Vector3(2, 3, 4), Vector3(0, 2, 0)), Vector3(0, 3, 0));
  EXPECT_VEC3_NEAR(Vector3::ProjectOnPlane(Vector3(2, 3, 4), Vector3::up()), Vector3(2, 0, 4));
  EXPECT_VEC3_NEAR(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
  EXPECT_NEAR(Vector3::ClampMagnitude(Vector3(0, 0, 10), 2).magnitude(), 2.0f, kEps);
  // A step of 3 covers part of a distance of 10, but stops at a target only 1 away instead of
  // passing it.
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(0, 0, 10), 3), Vector3(0, 0, 3));
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(0, 0, 1), 3), Vector3(0, 0, 1));
  EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3::one(), 2.0f), Vector3::one());
  EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
  EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::up()), 90.0f, kEps);
  EXPECT_EQ(Vector2Int(1, 2), Vector2Int(1, 2));
}

// ---- Quaternion -------------------------------------------------------------

TEST(Quaternion, AngleAxisTurnsTheEngineWay) {
  // These three turns fix the sign of a positive angle. With the opposite sign the results would
  // be left, back and down.
  EXPECT_VEC3_NEAR(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
  EXPECT_VEC3_NEAR(Quaternion::AngleAxis(90, Vector3::right()) * Vector3::up(), Vector3::forward());
  EXPECT_VEC3_NEAR(Quaternion::AngleAxis(90, Vector3::forward()) * Vector3::right(), Vector3::up());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  Quaternion q = Quaternion::Euler(90, 90, 90);
  // right: z(90) -> up; x(90) -> forward; y(90) -> right.
  EXPECT_VEC3_NEAR(q * Vector3::right(), Vector3::right());
  // up: z -> left; x keeps left; y -> forward.
  EXPECT_VEC3_NEAR(q * Vector3::up(), Vector3::forward());
  // forward: z keeps it; x -> down; y keeps down.
  EXPECT_VEC3_NEAR(q * Vector3::forward(), Vector3::down());
  // The z turn stands last in the product and so is applied first. Euler takes its angles in the
  // order x, y, z, which is why 30 belongs to up.
  Quaternion expected = Quaternion::AngleAxis(30, Vector3::up()) *
                        Quaternion::AngleAxis(20, Vector3::right()) *
                        Quaternion::AngleAxis(10, Vector3::forward());
  EXPECT_QUAT_SAME(Quaternion::Euler(20, 30, 10), expected);
  EXPECT_QUAT_SAME(Quaternion::Euler(Vector3(20, 30, 10)), expected);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{10, 20, 30}, {-45, 170, -60}, {80, 300, 5}, {0, 0, 0}, {0, 270, 0}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Different angles can describe one rotation, so the rotations are compared and not the
    // angles.
    EXPECT_QUAT_SAME(Quaternion::Euler(back), q);
  }
  // Negative angles come back with 360 added: -45 as 315 and -60 as 300.
  Vector3 e = Quaternion::Euler(-45, 170, -60).eulerAngles();
  EXPECT_NEAR(e.x, 315.0f, 1e-3f);
  EXPECT_NEAR(e.y, 170.0f, 1e-3f);
  EXPECT_NEAR(e.z, 300.0f, 1e-3f);
  // Gimbal lock still round-trips the rotation.
  Quaternion g = Quaternion::Euler(90, 40, 25);
  // With x at 90 the y and z turns share one axis, so 40 and 25 cannot be told apart again. Only
  // the combined rotation has to survive.
  EXPECT_QUAT_SAME(Quaternion::Euler(g.eulerAngles()), g);
}

TEST(Quaternion, LookRotation) {
  // A zero vector gives nothing to look along, and the result is identity.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  EXPECT_QUAT_SAME(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
  EXPECT_QUAT_SAME(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
  Vector3 dir = Vector3(1, -0.5f, 2).normalized();
  Quaternion q = Quaternion::LookRotation(dir);
  EXPECT_VEC3_NEAR(q * Vector3::forward(), dir);
  EXPECT_NEAR((q * Vector3::right()).y, 0.0f, kEps);  // no roll with world up
  // A level right axis would also fit an upside-down view; this rules that out.
  EXPECT_GT((q * Vector3::up()).y, 0.0f);
  // Euler -> LookRotation(forward, up) round trip.
  Quaternion e = Quaternion::Euler(25, -70, 15);
  // The roll of 15 degrees is carried by the up argument, as forward alone does not determine it.
  EXPECT_QUAT_SAME(Quaternion::LookRotation(e * Vector3::forward(), e * Vector3::up()), e);
  // Forward parallel to up still points forward.
  EXPECT_VEC3_NEAR(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Quaternion, CompositionAndInverse) {
  Quaternion a = Quaternion::Euler(0, 90, 0);
  Quaternion b = Quaternion::Euler(90, 0, 0);
  Vector3 v(1, 2, 3);
  EXPECT_VEC3_NEAR((a * b) * v, a * (b * v));
  // Child point to world like a transform: parent rotation applied after the child's.
  Vector3 worldPos = Vector3(5, 0, 0) + a * (b * Vector3::forward());
  // b turns forward to down, and a turns about the vertical and leaves down alone, so only the
  // parent's offset is added.
  EXPECT_VEC3_NEAR(worldPos, Vector3(5, 0, 0) + Vector3::down());
  EXPECT_VEC3_NEAR(Quaternion::Inverse(a) * (a * v), v);
  EXPECT_QUAT_SAME(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()), a);
  // Opposite vectors have a zero cross product and so give no unique axis. Any perpendicular axis
  // would do, hence the check on the turned vector and not on the quaternion.
  EXPECT_VEC3_NEAR(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(),
                   Vector3::down());
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), a), 90.0f, 1e-3f);
}

TEST(Quaternion, InterpolationMidpoints) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_QUAT_SAME(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_QUAT_SAME(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));  // symmetric
  // Off-centre, slerp keeps constant speed and nlerp does not.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), 22.5f, 1e-2f);
  // A quarter of 90 degrees is 22.5. Lerp walks the straight chord and normalises, which gives
  // about 21.6 here.
  EXPECT_GT(std::fabs(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.25f)) - 22.5f), 0.1f);
  // Clamped t, and the shortest path through the negated quaternion.
  EXPECT_QUAT_SAME(Quaternion::Lerp(a, b, 3.0f), b);
  // Negating all four parts leaves the rotation the same but makes the dot product with a
  // negative. Without a sign flip the interpolation would go the long way round.
  Quaternion negB(-b.x, -b.y, -b.z, -b.w);
  EXPECT_QUAT_SAME(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_QUAT_SAME(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
  // The limit is in degrees: 30 of the 90 are taken, while 180 is more than what is left and ends
  // on b.
  EXPECT_QUAT_SAME(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0));
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 180), b);
}

// ---- Matrix4x4 --------------------------------------------------------------

TEST(Matrix4x4, TrsMatchesQuaternionAndInverts) {
  Vector3 pos(1, 2, 3);
  Quaternion rot = Quaternion::Euler(30, 45, 60);
  Vector3 scale(2, 3, 4);
  Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
  Vector3 p(0.5f, -1, 2);
  // TRS scales first, then rotates, then moves.
  EXPECT_VEC3_NEAR(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p));
  // The bottom row of a TRS matrix is 0, 0, 0, 1, so the divide by w changes nothing and both
  // calls agree.
  EXPECT_VEC3_NEAR(m.MultiplyPoint(p), pos + rot * Vector3::Scale(scale, p));
  // MultiplyVector treats p as a direction, so the translation is left out.
  EXPECT_VEC3_NEAR(m.MultiplyVector(p), rot * Vector3::Scale(scale, p));
  EXPECT_TRUE(Approximately(m * m.Inverse(), Matrix4x4::identity(), kEps));
  EXPECT_VEC3_NEAR(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
  EXPECT_EQ(m.Transpose().Transpose(), m);
  EXPECT_EQ(m.GetPosition(), pos);
  Matrix4x4 c = m;
  c.SetColumn(1, Vector4(9, 8, 7, 6));
  EXPECT_EQ(c.GetColumn(1), Vector4(9, 8, 7, 6));
  // Indices are row, then column, so this is the third entry of the column just set.
  EXPECT_EQ(c(2, 1), 7.0f);
  // A zero scale on one axis makes the determinant 0. There is no inverse, and the zero matrix is
  // returned to say so.
  EXPECT_EQ(Matrix4x4::Scale(Vector3(0, 1, 1)).Inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, LookAtAndPerspective) {
  Vector3 eye(0, 10, -10);
  Vector3 target(0, 0, 0);
  Matrix4x4 view = Matrix4x4::LookAt(eye, target);
  EXPECT_VEC3_NEAR(view.MultiplyPoint3x4(eye), Vector3::zero());
  float d = Vector3::Distance(eye, target);
  EXPECT_VEC3_NEAR(view.MultiplyPoint3x4(target), Vector3(0, 0, d));  // in front: +z
  EXPECT_GT(view.MultiplyPoint3x4(Vector3(1, 0, 0)).x, 0.0f);         // right stays right
  Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.5f, 100);
  // The near plane maps to -1 and the far plane to 1. This needs the divide by w, which
  // MultiplyPoint does.
  EXPECT_NEAR(proj.MultiplyPoint(Vector3(0, 0, 0.5f)).z, -1.0f, kEps);
  EXPECT_NEAR(proj.MultiplyPoint(Vector3(0, 0, 100)).z, 1.0f, kEps);
  // 60 is the full vertical angle of view, so the top edge at depth 10 lies at tan(30 degrees) *
  // 10, about 5.77.
  float topAtTen = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;
  EXPECT_NEAR(proj.MultiplyPoint(Vector3(0, topAtTen, 10)).y, 1.0f, kEps);
  Vector3 ndc = (proj * view).MultiplyPoint(target);
  EXPECT_NEAR(ndc.x, 0.0f, kEps);
  EXPECT_NEAR(ndc.y, 0.0f, kEps);
}

// ---- Color ------------------------------------------------------------------

TEST(Color, LerpAndOperators) {
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
  // Multiplying by a number scales alpha as well.
  EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  // Colours multiply part by part, and alpha stays 1 because both factors have alpha 1.
  EXPECT_EQ(Color::red() * Color::gray(), Color(0.5f, 0, 0, 1));
  EXPECT_EQ(Color::clear().a, 0.0f);
  EXPECT_EQ(Color(1, 0, 0).a, 1.0f);
}

// ---- AnimationCurve ---------------------------------------------------------

TEST(AnimationCurve, HermiteOnLinearKeysIsLinear) {
  // The line from (0, 1) to (2, 5) has slope 2, hence 1 + 2t. Steps of 0.25 are exact in binary,
  // so the loop does reach t = 2.
  AnimationCurve c = AnimationCurve::Linear(0, 1, 2, 5);
  for (float t = 0.0f; t <= 2.0f; t += 0.25f) {
    EXPECT_NEAR(c.Evaluate(t), 1.0f + 2.0f * t, 1e-5f) << t;
  }
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
  // Flat tangents at both ends reduce the Hermite cubic to 3t^2 - 2t^3, which is 0.15625 at t =
  // 0.25.
  EXPECT_NEAR(ease.Evaluate(0.25f), Mathf::SmoothStep(0, 1, 0.25f), 1e-6f);
  EXPECT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.7f), 3.0f);
  // A curve without keys evaluates to 0, and one with a single key gives that key's value even
  // before its time.
  EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
  EXPECT_EQ(AnimationCurve({Keyframe{1, 7}}).Evaluate(-5.0f), 7.0f);
  // Tangents are scaled by the key interval: three keys on one line stay on it.
  AnimationCurve three({Keyframe{0, 0, 2, 2}, Keyframe{1, 2, 2, 2}, Keyframe{4, 8, 2, 2}});
  EXPECT_NEAR(three.Evaluate(2.5f), 5.0f, 1e-5f);
}

TEST(AnimationCurve, WrapModes) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  // No wrap mode is set yet, so times outside the keys hold the nearer end value.
  EXPECT_EQ(c.Evaluate(-1.0f), 0.0f);
  EXPECT_EQ(c.Evaluate(3.5f), 1.0f);
  c.preWrapMode = WrapMode::Loop;
  c.postWrapMode = WrapMode::Loop;
  // Value equals time on this curve, so the results show the wrapped time: 2.25 - 2 = 0.25 and
  // -0.25 + 1 = 0.75.
  EXPECT_NEAR(c.Evaluate(2.25f), 0.25f, 1e-5f);
  EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-5f);
  c.preWrapMode = WrapMode::PingPong;
  c.postWrapMode = WrapMode::PingPong;
  // Every second cycle runs backwards: 1.25 is 0.25 into one and gives 1 - 0.25 = 0.75, while 2.25
  // is going forwards again.
  EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5f);
  EXPECT_NEAR(c.Evaluate(2.25f), 0.25f, 1e-5f);
  EXPECT_NEAR(c.Evaluate(-0.25f), 0.25f, 1e-5f);
}

TEST(AnimationCurve, AddKeyKeepsOrder) {
  AnimationCurve c;
  c.AddKey(1, 10);
  c.AddKey(0, 0);
  // AddKey returns the index the key ended up at, here 1, between the keys at 0 and 1.
  EXPECT_EQ(c.AddKey(0.5f, 5), 1);
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c.keys[0].time, 0.0f);
  EXPECT_EQ(c.keys[2].time, 1.0f);
}

// ---- Random -----------------------------------------------------------------

class RandomTest : public ::testing::Test {
 protected:
  // InitState overwrites the shared state, so it is saved before the body runs. TearDown puts it
  // back even when an assertion ends the body early.
  void SetUp() override { m_Saved = Random::State(); }
  void TearDown() override { Random::SetState(m_Saved); }
  RandomState m_Saved;
};

TEST_F(RandomTest, SameSeedSameSequence) {
  Random::InitState(42);
  float a[8];
  for (float& f : a) {
    f = Random::value();
  }
  Random::InitState(42);
  for (float f : a) {
    EXPECT_EQ(Random::value(), f);
  }
  Random::InitState(43);
  EXPECT_NE(Random::value(), a[0]);
  // Save and restore.
  Random::InitState(7);
  RandomState s = Random::State();
  int first = Random::Range(0, 1000);
  Random::SetState(s);
  EXPECT_EQ(Random::Range(0, 1000), first);
}

TEST_F(RandomTest, KnownSequenceIsPlatformIndependent) {
  // Pinned outputs: a change here changes every seeded game and test.
  Random::InitState(1);
  EXPECT_EQ(Random::NextUInt(), 0x812586A7u);
  EXPECT_EQ(Random::NextUInt(), 0xE293FA5Eu);
  // This continues from the two draws above, so adding or removing a draw before it changes the
  // expected 8.
  EXPECT_EQ(Random::Range(0, 100), 8);
  EXPECT_EQ(Random::StateFromSeed(1), Random::StateFromSeed(1));
  EXPECT_NE(Random::StateFromSeed(1), Random::StateFromSeed(2));
  // Evaluated by the compiler, so StateFromSeed has to stay constexpr.
  static_assert(Random::StateFromSeed(Random::DefaultSeed).s[0] != 0);
}

TEST_F(RandomTest, MappingEnds) {
  // The FromBits functions take the raw draw as an argument, so both extremes can be tested
  // without searching for a seed that produces them.
  EXPECT_EQ(Random::UnitFromBits(0u), 0.0f);
  EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
  EXPECT_EQ(Random::RangeFromBits(0u, -3.5f, 7.25f), -3.5f);
  EXPECT_EQ(Random::RangeFromBits(0xFFFFFFFFu, -3.5f, 7.25f), 7.25f);
  // Computing 0.1 + (0.3 - 0.1) in floats can miss 0.3 by a rounding step, yet the upper end has
  // to be met exactly.
  EXPECT_EQ(Random::RangeFromBits(0xFFFFFFFFu, 0.1f, 0.3f), 0.3f);
  EXPECT_EQ(Random::RangeFromBits(0u, 0, 10), 0);
  EXPECT_EQ(Random::RangeFromBits(0xFFFFFFFFu, 0, 10), 9);  // max never returned
  EXPECT_EQ(Random::RangeFromBits(0xFFFFFFFFu, -5, -4), -5);
  // The span here is 2^32 - 1, which does not fit a signed 32-bit integer.
  EXPECT_EQ(Random::RangeFromBits(0xFFFFFFFFu, INT32_MIN, INT32_MAX), INT32_MAX - 1);
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(Random::RangeFromBits(0xFFFFFFFFu, 4, 4), 4);
  EXPECT_EQ(Random::RangeFromBits(0xFFFFFFFFu, 4, 2), 4);
}

TEST_F(RandomTest, RangesAndShapes) {
  Random::InitState(123);
  // Over 1000 draws each of the five values should turn up, and the fixed seed makes the outcome
  // repeatable.
  bool seen[5] = {};
  for (int i = 0; i < 1000; ++i) {
    int r = Random::Range(0, 5);
    ASSERT_GE(r, 0);
    // The integer range leaves out its maximum, while the float range below includes it.
    ASSERT_LT(r, 5);
    seen[r] = true;
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f);
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-5f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-4f);
    Quaternion q = Random::rotation();
    // The dot product with itself is the squared length, which must be 1 for a rotation.
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-4f);
  }
  for (bool s : seen) {
    EXPECT_TRUE(s);
  }
  // An empty integer range still consumes exactly one draw.
  RandomState before = Random::State();
  EXPECT_EQ(Random::Range(3, 3), 3);
  // One raw draw and one empty Range start from the same state and must leave the same state.
  // Otherwise later values in a seeded sequence would depend on whether a range happened to be
  // empty.
  Random::SetState(before);
  Random::NextUInt();
  RandomState afterOne = Random::State();
  Random::SetState(before);
  Random::Range(3, 3);
  EXPECT_EQ(Random::State(), afterOne);
}

}  // namespace
}  // namespace engine
