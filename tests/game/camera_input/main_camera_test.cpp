/*
 * Checks how MainCamera poses its rig in different game phases: easing towards a point offset from
 * the target, standing still, or circling the target. The fixture builds a rig by hand with round
 * settings; a test enters a phase, steps the camera and compares the pose with one worked out from
 * the target. PhysicsStep calls FixedUpdate directly so that a test picks the exact step length,
 * while the corner marker is checked over whole frames of the world. A single step of 0.5 s serves
 * as a shortcut to the goal.
 */
#include <gtest/gtest.h>

#include "game/camera_input/main_camera.h"
#include "platform/camera/camera.h"
#include "support/combat_world.h"

using namespace game;
using engine::Quaternion;
using engine::Vector3;

namespace {

class MainCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* rig = arena.world.Create("MainCamera");
    camera = rig->AddComponent<engine::Camera>();
    main = rig->AddComponent<MainCamera>();
    main->m_Camera = camera;
    main->m_CornerTr = arena.world.Create("Corner");
    main->m_CornerZDistance = 8;
    main->m_InGameOffset = {0, 10, -10};
    main->m_InGameRot = {50, 0, 0};
    main->m_EndRotSpeed = 30;
    target = arena.world.Create("Target");
    target->transform()->SetPosition({2, 0, 5});
    main->SetTarget(target);
  }
  // One physics step of `seconds`, called the way the frame loop calls it.
  void PhysicsStep(float seconds = 0.02f) {
    // Only the camera's FixedUpdate runs here, not a frame of the world, so the engine-wide
    // deltaTime must be set by hand first.
    engine::Time::deltaTime = seconds;
    main->FixedUpdate();
  }
  // Worked out afresh on each call, so it moves along when a test moves the target. It leaves out
  // the scale set through FrameRadius.
  Vector3 Goal() const { return target->transform()->position() + main->m_InGameOffset; }
  engine::Transform* Rig() const { return main->transform(); }

  testsupport::CombatWorld arena;
  engine::Camera* camera = nullptr;
  MainCamera* main = nullptr;
  engine::GameObject* target = nullptr;
};

TEST_F(MainCameraTest, OnTheMenuAndInPlayEachStepClosesFourPercentOfTheWay) {
  for (GamePhase phase : {GamePhase::MAIN_MENU, GamePhase::GAME}) {
    arena.EnterPhase(phase);
    // Taken inside the loop because the first phase's step has already moved the rig; the second
    // phase eases on from there.
    const Vector3 start = Rig()->position();
    const Quaternion startRotation = Rig()->rotation();
    PhysicsStep();
    EXPECT_TRUE(engine::Approximately(Rig()->position(), Vector3::Lerp(start, Goal(), 0.04f)));
    EXPECT_TRUE(engine::Approximately(
        Rig()->rotation(), Quaternion::Lerp(startRotation, Quaternion::Euler(50, 0, 0), 0.04f)));
  }
  // The share covered is twice the step's seconds: 0.02 s gives 0.04, and 0.5 s gives 1, which
  // lands on the goal in one step.
  PhysicsStep(0.5f);
  EXPECT_TRUE(engine::Approximately(Rig()->position(), Goal(), 1e-4f));
  EXPECT_TRUE(engine::Approximately(Rig()->rotation(), Quaternion::Euler(50, 0, 0), 1e-5f));
}

TEST_F(MainCameraTest, WhileTheBonusIsChosenOrTheArmyLiesDeadTheCameraStandsStill) {
  PhysicsStep(0.5f);
  for (GamePhase phase : {GamePhase::BONUS, GamePhase::WAIT_TO_FAILURE}) {
    arena.EnterPhase(phase);
    const Vector3 before = Rig()->position();
    // Moving the target opens a gap of 3 units, so a camera that still followed would show it. The
    // comparison after the step is exact for that reason.
    target->transform()->Translate({0, 0, 3});
    PhysicsStep();
    EXPECT_EQ(Rig()->position(), before);
  }
}

// The won level's chest opens in view: the camera goes on following the target, which the
// level run manager has put on the chest.
TEST_F(MainCameraTest, AfterTheLastFightItFollowsTheTargetOntoTheChest) {
  PhysicsStep(0.5f);
  arena.EnterPhase(GamePhase::WAIT_TO_SUCCESS);
  target->transform()->Translate({0, 0, 12});
  const Vector3 start = Rig()->position();
  PhysicsStep();
  EXPECT_TRUE(engine::Approximately(Rig()->position(), Vector3::Lerp(start, Goal(), 0.04f)));
}

TEST_F(MainCameraTest, AFramedRadiusScalesTheOffsetAndSnappingStandsAtTheGoalAtOnce) {
  arena.EnterPhase(GamePhase::MAIN_MENU);
  struct Case {
    float radius;
    float scale;
  };
  // Radius 0 keeps the plain offset. Twice m_FitRadius doubles it to {0, 20, -20}, which puts the
  // goal at {2, 20, -15}; half of it gives {0, 5, -5} and a goal nearer than the plain one.
  for (const Case& c :
       {Case{0, 1}, Case{main->m_FitRadius * 2, 2}, Case{main->m_FitRadius / 2, 0.5f}}) {
    main->FrameRadius(c.radius);
    main->SnapToTarget();
    const Vector3 goal = target->transform()->position() + main->m_InGameOffset * c.scale;
    EXPECT_TRUE(engine::Approximately(Rig()->position(), goal, 1e-4f)) << "radius " << c.radius;
    EXPECT_TRUE(engine::Approximately(Rig()->rotation(), Quaternion::Euler(50, 0, 0), 1e-5f));
    // At rest: a step on the menu moves it no more.
    PhysicsStep();
    EXPECT_TRUE(engine::Approximately(Rig()->position(), goal, 1e-4f));
  }
}

TEST_F(MainCameraTest, OnTheEndScreensItCirclesTheTargetLookingAtIt) {
  for (GamePhase phase : {GamePhase::SUCCESS, GamePhase::FAILURE}) {
    arena.EnterPhase(phase);
    // The angle carries over between phases: the second circles on from where the first stopped,
    // so each quarter is measured from its own start.
    const float startAngle = main->GetRotAngle();
    for (int step = 0; step < 150; ++step)  // 3 s: a quarter turn at 30 degrees per second
      PhysicsStep();
    const Vector3 quarter =
        target->transform()->position() +
        Quaternion::AngleAxis(startAngle + 90, Vector3::up()) * main->m_InGameOffset;
    EXPECT_TRUE(engine::Approximately(Rig()->position(), quarter, 1e-2f));
    const Vector3 toTarget = (target->transform()->position() - Rig()->position()).normalized();
    EXPECT_TRUE(engine::Approximately(Rig()->forward(), toTarget, 1e-4f));
  }
  // The two phases used 300 steps. These 300 make 600 steps of 0.02 s, 12 s at 30 degrees per
  // second: a full turn, read as 360 rather than 0, with the rig back at its unturned offset.
  for (int step = 0; step < 600 - 300; ++step)
    PhysicsStep();
  EXPECT_NEAR(main->GetRotAngle(), 360, 1e-2f);
  EXPECT_TRUE(engine::Approximately(Rig()->position(), Goal(), 1e-2f));
}

TEST_F(MainCameraTest, TheCornerMarkerFollowsTheCameraWithinTheFrame) {
  arena.world.Step();
  Rig()->SetPosition({-4, 9, 1});
  arena.world.Step();
  // Worked out after the step, from the pose the camera ended the frame with, so a marker placed
  // from the earlier pose would fail. The 8 is m_CornerZDistance, and viewport {1, 1} is the top
  // right.
  const Vector3 expected = camera->ViewportToWorldPoint({1, 1, 8});
  EXPECT_TRUE(
      engine::Approximately(main->GetTopRightCorner()->transform()->position(), expected, 1e-4f));
  const Vector3 back = camera->WorldToViewportPoint(expected);
  EXPECT_TRUE(engine::Approximately(back, {1, 1, 8}, 1e-3f));
}

}  // namespace
