/*
 * Tests particle systems through their public settings and the particles they expose. Each test
 * takes a silent emitter from the fixture, adjusts it, emits by hand or plays it, lets game time
 * pass in the fixture's world and then reads the particles back. Hand emission works without
 * playing, so those tests know exactly how many particles exist, while the played ones allow one
 * either way for frame timing.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/fx/particle_system.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // An emitter that waits to be played, created after its settings as data loading does.
  ParticleSystem* Emitter(const std::string& name, Transform* parent = nullptr) {
    GameObject* object = world.Create(name, parent);
    // Kept inactive until the settings are in, so that playOnAwake is already off when activation
    // wakes the system.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->main().playOnAwake = false;
    system->main().startLifetime = 1.0f;
    // No speed of their own, so particles stay where they were made unless a test gives them a
    // velocity. With a life of 1 second and 10 made per second, the counts below are easy to work
    // out.
    system->main().startSpeed = 0.0f;
    system->emission().rateOverTime = 10.0f;
    object->SetActive(true);
    return system;
  }
  testsupport::SceneFixture world;
};

TEST_F(ParticleSystemTest, EmitTakesTheGivenOverridesAndTheSystemSettingsOtherwise) {
  ParticleSystem* system = Emitter("Footprints");
  system->transform()->SetPosition({1, 0, 1});
  system->main().startSize = 0.3f;
  system->main().startColor = MinMaxGradient(Color::red());
  EmitParams params;
  params.position = Vector3{4, 0.2f, 5};
  params.rotation = -12.0f;
  system->Emit(params, 1);
  // Drops the earlier overrides, so the second particle falls back to the transform for its
  // position.
  params = {};
  params.startColor = Color::blue();
  params.startSize = 2.0f;
  // The quaternion is stored as Euler angles in degrees, hence the tolerance when x is read back.
  params.SetRotation3D(Quaternion::Euler(90, 0, 0));
  system->Emit(params, 1);

  ASSERT_EQ(system->particleCount(), 2);
  const Particle& footprint = system->particles()[0];
  EXPECT_EQ(footprint.position, (Vector3{4, 0.2f, 5}));
  EXPECT_EQ(footprint.rotation3D, (Vector3{0, 0, -12}));
  EXPECT_FLOAT_EQ(footprint.size, 0.3f);
  EXPECT_EQ(footprint.color, Color::red());
  const Particle& second = system->particles()[1];
  EXPECT_EQ(second.position, (Vector3{1, 0, 1}));
  EXPECT_NEAR(second.rotation3D.x, 90, 1e-3f);
  EXPECT_FLOAT_EQ(second.size, 2.0f);
  EXPECT_EQ(second.color, Color::blue());
  EXPECT_FALSE(system->isPlaying()) << "emitting by hand does not start the system";
}

TEST_F(ParticleSystemTest, ParticlesMoveAgeAndDieAfterTheirLifetime) {
  ParticleSystem* system = Emitter("Burst");
  EmitParams params;
  params.velocity = Vector3{0, 1, 0};
  system->Emit(params, 3);
  // The velocity stays set. Three particles live 1 second and this one 2, so at 1.05 seconds it
  // alone is left.
  params.startLifetime = 2.0f;
  system->Emit(params, 1);
  world.RunGameSeconds(0.5f);
  ASSERT_EQ(system->particleCount(), 4);
  EXPECT_NEAR(system->particles()[0].position.y, 0.5f, 0.02f);
  EXPECT_NEAR(system->particles()[0].age, 0.5f, 0.02f);
  world.RunGameSeconds(0.55f);
  ASSERT_EQ(system->particleCount(), 1);
  EXPECT_FLOAT_EQ(system->particles()[0].lifetime, 2.0f);
}

// Short and long lives taken in turns: the long ones stay, in the order they were made,
// each where its own speed took it.
TEST_F(ParticleSystemTest, TheLivingKeepTheirOrderAndPlacesAsOthersDieAmongThem) {
  ParticleSystem* system = Emitter("Sparks");
  EmitParams params;
  for (int i = 1; i <= 6; ++i) {
    params.velocity = Vector3{static_cast<float>(i), 0, 0};
    params.startLifetime = i % 2 == 0 ? 2.0f : 0.2f;
    system->Emit(params, 1);
  }
  world.RunGameSeconds(0.5f);
  ASSERT_EQ(system->particleCount(), 3);
  for (int kept = 0; kept < 3; ++kept) {
    const Particle& particle = system->particles()[kept];
    // Even numbers got the long life, so the survivors have speeds 2, 4 and 6 at places 0, 1 and
    // 2.
    const float speed = 2.0f * static_cast<float>(kept + 1);
    EXPECT_EQ(particle.velocity.x, speed) << kept;
    // Measured against the particle's own age, not the 0.5 seconds asked for, so frame rounding
    // does not matter and the tolerance can be tight.
    EXPECT_NEAR(particle.position.x, speed * particle.age, 1e-4f) << kept;
    EXPECT_EQ(particle.age, system->particles()[0].age) << kept;
  }
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildrenUnlessToldOtherwise) {
  ParticleSystem* glow = Emitter("Glow");
  ParticleSystem* sparks = Emitter("Sparks", glow->transform());
  glow->Play();
  EXPECT_TRUE(glow->isPlaying());
  EXPECT_TRUE(sparks->isPlaying());
  world.RunGameSeconds(0.5f);
  EXPECT_NEAR(glow->particleCount(), 5, 1);  // 10 per second

  sparks->Stop(false);
  EXPECT_TRUE(glow->isEmitting());
  EXPECT_FALSE(sparks->isEmitting());
  glow->Stop();
  EXPECT_FALSE(glow->isPlaying());
  // The oldest particle is about 0.5 seconds old here, so 0.2 more kills none of them; after
  // another full second all are past their life of 1.
  int alive = glow->particleCount();
  world.RunGameSeconds(0.2f);
  EXPECT_EQ(glow->particleCount(), alive) << "stopped systems let their particles live on";
  world.RunGameSeconds(1.0f);
  EXPECT_EQ(glow->particleCount(), 0);

  glow->Play(false);
  EXPECT_TRUE(glow->isPlaying());
  EXPECT_FALSE(sparks->isPlaying());
}

TEST_F(ParticleSystemTest, OneShotSystemEndsAfterItsDurationAndItsLastParticle) {
  ParticleSystem* burst = Emitter("Open");
  burst->main().loop = false;
  burst->main().duration = 0.5f;
  burst->Play();
  world.RunGameSeconds(1.0f);
  // Emission ended at 0.5 seconds, but the system counts as playing until its last particle dies,
  // at about 1.5. An explicit Stop differs: it ends isPlaying at once, even with particles alive.
  EXPECT_FALSE(burst->isEmitting());
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_NEAR(burst->particleCount(), 5, 1);
  world.RunGameSeconds(0.6f);
  EXPECT_EQ(burst->particleCount(), 0);
  EXPECT_FALSE(burst->isPlaying());
}

TEST_F(ParticleSystemTest, StartColourModesAndTheSharedGeneratorUntouched) {
  ParticleSystem* system = Emitter("Hit");
  RandomState before = Random::State();
  system->main().startColor = MinMaxGradient(Color::black(), Color::white());
  system->Emit(50);
  float lowest = 1, highest = 0;
  for (const Particle& particle : system->particles()) {
    // Equal channels show that one draw blends the whole colour; a draw per channel would give
    // tints instead of greys.
    EXPECT_EQ(particle.color.r, particle.color.g);
    lowest = std::min(lowest, particle.color.r);
    highest = std::max(highest, particle.color.r);
  }
  // If the draws are even, the chance that none of 50 falls below 0.3 is 0.7 to the power 50,
  // about 2 in 100 million.
  EXPECT_LT(lowest, 0.3f);
  EXPECT_GT(highest, 0.7f);
  EXPECT_EQ(Random::State(), before) << "effects must not shift the game's random draws";

  system->Clear();
  system->main().startColor.mode = MinMaxGradient::Mode::Gradient;
  // Listed latest first on purpose: the start must still give red, so keys count by their time and
  // not by their place in the list.
  system->main().startColor.gradient.colorKeys = {{Color::blue(), 1.0f}, {Color::red(), 0.0f}};
  system->Emit(1);  // at the start of the cycle
  EXPECT_EQ(system->particles()[0].color, Color::red());
  EXPECT_EQ(system->main().startColor.gradient.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 1));
}

TEST_F(ParticleSystemTest, EmissionStopsAtTheParticleLimit) {
  ParticleSystem* system = Emitter("Dust");
  system->main().maxParticles = 3;
  // The limit holds for emission by hand too, not only for the rate.
  system->Emit(5);
  EXPECT_EQ(system->particleCount(), 3);
}

}  // namespace

TEST_F(ParticleSystemTest, AShapeAngleSpreadsParticlesOverItsConeAtTheStartSpeed) {
  ParticleSystem* burst = Emitter("Burst");
  burst->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));  // forward is up
  burst->main().startSpeed = 3.0f;
  burst->shape().angle = 40.0f;
  burst->Emit(200);
  float widest = 0;
  for (const Particle& particle : burst->particles()) {
    EXPECT_NEAR(particle.velocity.magnitude(), 3.0f, 1e-3f);
    // The angle is measured from the axis to the side, so a setting of 40 opens the cone 80
    // degrees across.
    widest = std::max(widest, Vector3::Angle(Vector3::up(), particle.velocity));
  }
  // The margin is for rounding at the very edge of the cone.
  EXPECT_LE(widest, 40.0f + 1e-2f);
  EXPECT_GT(widest, 30.0f) << "the cone is used, not only its axis";
}
