/*
 * Checks that SelfDestroy removes its object once more game time than its delay has passed, and
 * that a particle system can be given a single colour. The lifetime tests step a fixture world by
 * whole frames and watch an engine::Ref, which turns false when its object is gone.
 */
#include <gtest/gtest.h>

#include "packages/custom/extension_methods_particle.h"
#include "packages/custom/self_destroy.h"
#include "platform/loop/time.h"
#include "support/scene_fixture.h"

namespace {

TEST(SelfDestroyTest, RemovesItsObjectInTheFirstFrameAfterMoreThanItsDelay) {
  testsupport::SceneFixture world;
  engine::Ref<engine::GameObject> object = world.Create("Puff");
  object->AddComponent<CustomPackages::SelfDestroy>();
  world.Step(60);  // exactly 1 s of game time is not more than the delay
  EXPECT_TRUE(object);
  // The 61st frame is the first with more than 1 s behind it, so the comparison with the delay
  // must be strict.
  world.Step();
  EXPECT_FALSE(object);
}

// With 300 frames run first, 5 s have passed before the object exists. Comparing the delay with
// the world's total time would remove it at once, so the age has to count from its creation.
TEST(SelfDestroyTest, AnObjectMadeLateLivesItsWholeDelayFromItsOwnCreation) {
  struct Case {
    int framesBefore;  // game frames run before the object is made
    float delay;
  };
  // Frames of 1/60 s: alive after 4/5 of the delay, gone after 6/5 of it.
  for (const Case& c : {Case{0, 1.5f}, Case{300, 1.5f}, Case{300, 0.5f}, Case{1000, 3}}) {
    SCOPED_TRACE(c.framesBefore);
    testsupport::SceneFixture world;
    world.Step(c.framesBefore);
    engine::Ref<engine::GameObject> object = world.Create("Puff");
    object->AddComponent<CustomPackages::SelfDestroy>()->m_Delay = c.delay;
    // A delay of 1.5 s is 90 frames: 72 steps leave the object alive, and 36 more make 108, past
    // the end. The margin of a fifth keeps rounding of the frame times out of the result.
    const int frames = static_cast<int>(c.delay * 60);
    world.Step(frames * 4 / 5);
    EXPECT_TRUE(object);
    world.Step(frames * 2 / 5);
    EXPECT_FALSE(object);
  }
}

TEST(SelfDestroyTest, NeverRemovesWhileTimeIsStopped) {
  testsupport::SceneFixture world;
  engine::Ref<engine::GameObject> object = world.Create("Puff");
  object->AddComponent<CustomPackages::SelfDestroy>();
  engine::Time::timeScale = 0;
  // 600 frames would be 10 s at normal speed, ten times the delay.
  world.Step(600);
  EXPECT_TRUE(object);
}

TEST(ExtensionMethodsParticleTest, SetColorReplacesTwoColoursWithOneConstantColour) {
  testsupport::SceneFixture world;
  auto* system = world.Create("Sparks")->AddComponent<engine::ParticleSystem>();
  system->main().startColor = engine::MinMaxGradient(engine::Color::red(), engine::Color::blue());
  CustomPackages::ExtensionMethodsParticle::SetColor(*system, engine::Color::green());
  // The mode is checked as well as the colour, since a gradient left in two-colour mode would not
  // show the new colour alone.
  EXPECT_EQ(system->main().startColor.mode, engine::MinMaxGradient::Mode::Color);
  EXPECT_EQ(system->main().startColor.color, engine::Color::green());
}

}  // namespace
