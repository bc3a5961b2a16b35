/*
 * Checks the Animator as a small state machine: triggers jump between named states, and a
 * normalised time from 0 to 1 runs within the current one. The fixture builds a unit with a
 * looping Idle and two states that play once, and each test drives it by triggers, direct Play
 * calls and stepped game time.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* object = world.Create("Unit");
    object->SetActive(false);  // filled in before creation, as data loading does
    animator = object->AddComponent<Animator>();
    // Each state has a name, a length in seconds and whether it loops. Transitions pair a trigger
    // with its target state, so a state without one, such as Open_chest, is reached through Play.
    animator->m_States = {
        {"Idle", 1.0f, true}, {"Attack", 0.5f, false}, {"Open_chest", 2.0f, false}};
    animator->m_DefaultState = "Idle";
    animator->m_Transitions = {{"Attack", "Attack"}, {"Idle", "Idle"}};
    object->SetActive(true);
  }
  testsupport::SceneFixture world;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndTriggersJumpAndAreRecorded) {
  EXPECT_EQ(animator->GetCurrentState(), "Idle");
  animator->SetTrigger("Attack");
  EXPECT_EQ(animator->GetCurrentState(), "Attack");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
  animator->SetTrigger("Play");  // no transition: recorded only
  EXPECT_EQ(animator->GetCurrentState(), "Attack");
  EXPECT_EQ(animator->sentTriggers(), (std::vector<std::string>{"Attack", "Play"}));
  EXPECT_TRUE(animator->HasState("Open_chest"));
  EXPECT_FALSE(animator->HasState("Fly"));
}

TEST_F(AnimatorTest, TimeWrapsInLoopsAndHoldsAtTheEndOtherwise) {
  world.RunGameSeconds(1.25f);  // Idle loops, 1 s long
  // One frame of 1/60 s is about 0.017 of Idle's single second, so the tolerance allows one frame
  // of difference. Attack lasts half as long, which doubles that share to 0.033 and explains the
  // 0.04 below.
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 0.02f);
  animator->SetTrigger("Attack");  // 0.5 s, once
  world.RunGameSeconds(0.25f);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 0.04f);
  // Attack has now run for 1.25 s, two and a half times its length. A looping state would stand
  // near 0.5 again; this one stays at its end.
  world.RunGameSeconds(1.0f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, PlayAtANormalisedTimeWithSpeedZeroHoldsThePose) {
  animator->SetSpeed(0);
  animator->Play("Open_chest", 0, 0.4f);
  world.Step(30);
  EXPECT_EQ(animator->GetCurrentState(), "Open_chest");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.4f);
  // Layer -1 is accepted like layer 0, and playing the state that is already current still moves
  // it to the new time.
  animator->Play("Open_chest", -1, 0.99f);
  world.Step();
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.99f);
}

TEST_F(AnimatorTest, UnknownStateOrLayerIsAnErrorThatChangesNothing) {
  LogCapture log;
  animator->Play("Fly");
  // Attack exists, so it is the layer alone that makes this call fail.
  animator->Play("Attack", 2);
  EXPECT_EQ(animator->GetCurrentState(), "Idle");
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("Animator on 'Unit': no state 'Fly'"));
  EXPECT_TRUE(log.Contains("Animator on 'Unit': no layer 2"));
}

}  // namespace
