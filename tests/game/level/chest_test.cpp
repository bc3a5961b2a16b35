/*
 * Opens a chest on a clock stepped by hand and checks what moves together: the animator's pose,
 * the opening burst and the glow. Make builds the scene, runs one frame and leaves glow and burst
 * pointing at the new chest's effects. The tests then call Open, which takes its first step at
 * once, and advance the driver frame by frame. With an open duration of 1, elapsed seconds equal
 * the opened fraction.
 */
#include <gtest/gtest.h>

#include "game/level/chest.h"
#include "platform/core/scene_manager.h"
#include "platform/loop/frame_loop.h"
#include "platform/loop/time.h"
#include "support/scene_fixture.h"

using namespace game;

namespace {

// A chest opened in steady frames of a quarter second, over one second.
class ChestTest : public ::testing::Test {
 protected:
  Chest* Make(float openFXPercent, float glowFXStopDelay = 0.6f) {
    auto& scene = world.scene();
    scene.BeginBuild();
    engine::GameObject* object = world.Create("Chest");
    auto* animator = object->AddComponent<engine::Animator>();
    animator->m_States = {{"Closed", 1, true}, {Chest::c_OpenState, 1, false}};
    glow = world.Create("Glow", object->transform())->AddComponent<engine::ParticleSystem>();
    burst = world.Create("Burst", object->transform())->AddComponent<engine::ParticleSystem>();
    // If it played on awake, the burst could be running before Open, and the isPlaying checks
    // would prove nothing.
    burst->main().playOnAwake = false;
    auto* chest = object->AddComponent<Chest>();
    chest->m_Animator = animator;
    chest->m_GlowFX = glow;
    chest->m_OpenFX = burst;
    chest->m_OpenDuration = 1;
    chest->m_GlowFXStopDelay = glowFXStopDelay;
    chest->m_OpenFXPercent = openFXPercent;
    scene.EndBuild();
    driver.RunFrames(1);  // a frame of 0.25 s, so the opening's first step sees it too
    return chest;
  }

  testsupport::SceneFixture world;
  engine::HeadlessDriver driver{0.25f};
  engine::ParticleSystem* glow = nullptr;
  engine::ParticleSystem* burst = nullptr;
};

TEST_F(ChestTest, TheOpeningStepsThePoseEachFrameAndHoldsShortOfTheEnd) {
  Chest* chest = Make(0.5f);
  auto* animator = chest->m_Animator.get();
  EXPECT_TRUE(glow->isPlaying());
  chest->Open();
  // Sampled before any further frame, because Open has already taken the step to 0.25. Six frames
  // then make seven samples, and index 3 is the first one held at 0.99.
  std::vector<float> poses{animator->normalizedTime()};
  std::vector<bool> burstPlaying{burst->isPlaying()};
  for (int frame = 0; frame < 6; ++frame) {
    driver.RunFrames(1);
    poses.push_back(animator->normalizedTime());
    burstPlaying.push_back(burst->isPlaying());
  }
  EXPECT_EQ(animator->GetCurrentState(), Chest::c_OpenState);
  // At speed 0 the animator does not advance by itself, so the pose stays where the chest puts it.
  EXPECT_EQ(animator->speed(), 0);
  const std::vector<float> expected{0.25f, 0.5f, 0.75f, 0.99f, 0.99f, 0.99f, 0.99f};
  ASSERT_EQ(poses.size(), expected.size());
  for (size_t i = 0; i < poses.size(); ++i)
    EXPECT_FLOAT_EQ(poses[i], expected[i]) << "frame " << i;
  // t = 0.5 is not past 0.5: the burst waits for the third frame.
  EXPECT_EQ(burstPlaying, (std::vector<bool>{false, false, true, true, true, true, true}));
}

TEST_F(ChestTest, TheOpeningFollowsGameTimeAndWaitsWhileItIsStopped) {
  Chest* chest = Make(0.5f);
  auto* animator = chest->m_Animator.get();
  chest->Open();
  engine::Time::timeScale = 0;
  driver.RunFrames(3);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
  engine::Time::timeScale = 0.5f;
  driver.RunFrames(1);
  // At half scale a 0.25 s frame is worth 0.125, and 0.25 + 0.125 = 0.375.
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.375f);
}

TEST_F(ChestTest, TheBurstFiresInTheFirstFrameAtZeroAndNeverAtOne) {
  struct Case {
    float percent;
    bool firstFrame;
    bool ever;
  };
  for (const Case& c : {Case{0, true, true}, Case{1, false, false}, Case{1.5f, false, false}}) {
    SCOPED_TRACE(c.percent);
    // Each case starts in a new scene, and Make repoints glow and burst, so neither refers to the
    // previous case's objects.
    engine::SceneManager::SetActiveScene(std::make_unique<engine::Scene>("Test", -1));
    Chest* chest = Make(c.percent);
    chest->Open();
    EXPECT_EQ(burst->isPlaying(), c.firstFrame);
    driver.RunFrames(5);
    // Remaining particles count as well, since a burst may have stopped playing by now.
    EXPECT_EQ(burst->isPlaying() || burst->particleCount() > 0, c.ever);
  }
}

TEST_F(ChestTest, TheGlowStopsEmittingAfterItsDelay) {
  // The delay of 0.6 falls between two frames, so the stop shows at 0.75.
  Chest* chest = Make(0.5f, 0.6f);
  chest->Open();
  driver.RunFrames(2);  // 0.5 s
  EXPECT_TRUE(glow->isEmitting());
  driver.RunFrames(1);  // 0.75 s
  EXPECT_FALSE(glow->isEmitting());
}

}  // namespace
