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
  world.Step();
  EXPECT_FALSE(object);
}

TEST(SelfDestroyTest, NeverRemovesWhileTimeIsStopped) {
  testsupport::SceneFixture world;
  engine::Ref<engine::GameObject> object = world.Create("Puff");
  object->AddComponent<CustomPackages::SelfDestroy>();
  engine::Time::timeScale = 0;
  world.Step(600);
  EXPECT_TRUE(object);
}

TEST(ExtensionMethodsParticleTest, SetColorReplacesTwoColoursWithOneConstantColour) {
  testsupport::SceneFixture world;
  auto* system = world.Create("Sparks")->AddComponent<engine::ParticleSystem>();
  system->main().startColor = engine::MinMaxGradient(engine::Color::red(), engine::Color::blue());
  CustomPackages::ExtensionMethodsParticle::SetColor(*system, engine::Color::green());
  EXPECT_EQ(system->main().startColor.mode, engine::MinMaxGradient::Mode::Color);
  EXPECT_EQ(system->main().startColor.color, engine::Color::green());
}

}  // namespace
