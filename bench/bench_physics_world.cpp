#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

constexpr int kBodies = 120;
constexpr float kStep = 0.02f;

// Two lines of 60 facing each other 10 units apart, like two armies about to meet.
engine::Vector3 StartPosition(int index) {
  const int side = index % 2;
  const int rank = index / 2;
  return {static_cast<float>(rank % 10) - 4.5f, 0.0f,
          (side == 0 ? -5.0f : 5.0f) + static_cast<float>(rank / 10) * (side == 0 ? -1 : 1)};
}

// Each body is driven at 3 units per second towards the middle, as fighting units are.
b2Vec2 DriveTowardsMiddle(b2Vec2 position) {
  b2Vec2 towards = -position;
  float length = towards.Normalize();
  return length > 0.1f ? 3.0f * towards : b2Vec2(0.0f, 0.0f);
}

// A unit's body as the physics world makes it: a circle of radius 0.5 that does not turn.
b2Body* AddUnit(b2World& world, b2Vec2 position) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.fixedRotation = true;
  def.position = position;
  b2Body* body = world.CreateBody(&def);
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.density = 1.0f;
  fixture.friction = 0.0f;
  body->CreateFixture(&fixture);
  return body;
}

// A Box2D world with the settings the game's physics world uses, nothing else.
void BM_BareBox2DStep120(benchmark::State& state) {
  b2World world(b2Vec2(0.0f, 0.0f));
  engine::PhysicsSettings::Configure(world);
  std::vector<b2Body*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    engine::Vector3 start = StartPosition(i);
    bodies.push_back(AddUnit(world, {start.x, start.z}));
  }
  for (auto _ : state) {
    for (b2Body* body : bodies)
      body->SetLinearVelocity(DriveTowardsMiddle(body->GetPosition()));
    world.Step(kStep, engine::PhysicsSettings::velocityIterations,
               engine::PhysicsSettings::positionIterations);
  }
}
BENCHMARK(BM_BareBox2DStep120);

// The same crowd through the engine's physics world (transform sync, trigger bookkeeping).
void BM_PhysicsWorldStep120(benchmark::State& state) {
  engine::Scene scene("Bench", -1);
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    engine::GameObject* unit = scene.CreateGameObject("Unit");
    unit->transform()->SetPosition(StartPosition(i));
    bodies.push_back(unit->AddComponent<engine::Rigidbody>());
    unit->AddComponent<engine::Collider>()->m_Radius = 0.5f;
  }
  engine::PhysicsWorld& physics = scene.Service<engine::PhysicsWorld>();
  for (auto _ : state) {
    for (engine::Rigidbody* body : bodies) {
      engine::Vector3 p = body->position();
      b2Vec2 velocity = DriveTowardsMiddle({p.x, p.z});
      body->SetVelocity({velocity.x, 0.0f, velocity.y});
    }
    physics.FixedStep(scene, kStep);
  }
}
BENCHMARK(BM_PhysicsWorldStep120);

// The argument's number of units standing on one point, as the army's units without a slot
// stand on the formation's centre, all told to stand still: what Box2D alone pays for one
// step of such a pile whenever something touches it. Every pair touches, so the island has
// n (n - 1) / 2 contacts.
void BM_BareBox2DPile(benchmark::State& state) {
  b2World world(b2Vec2(0.0f, 0.0f));
  engine::PhysicsSettings::Configure(world);
  std::vector<b2Body*> bodies;
  for (int i = 0; i < state.range(0); ++i)
    bodies.push_back(AddUnit(world, {0.0f, 0.0f}));
  for (auto _ : state) {
    for (b2Body* body : bodies)
      body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    world.Step(kStep, engine::PhysicsSettings::velocityIterations,
               engine::PhysicsSettings::positionIterations);
  }
  state.counters["contacts"] = world.GetContactCount();
}
BENCHMARK(BM_BareBox2DPile)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMicrosecond);

// The same pile in the engine's physics world, where it rests once it has stood still.
void BM_PhysicsWorldPile(benchmark::State& state) {
  engine::Scene scene("Bench", -1);
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject* unit = scene.CreateGameObject("Unit");
    bodies.push_back(unit->AddComponent<engine::Rigidbody>());
    unit->AddComponent<engine::Collider>()->m_Radius = 0.5f;
  }
  engine::PhysicsWorld& physics = scene.Service<engine::PhysicsWorld>();
  for (auto _ : state) {
    for (engine::Rigidbody* body : bodies)
      body->SetVelocity(engine::Vector3::zero());
    physics.FixedStep(scene, kStep);
  }
  state.counters["resting"] = physics.IsResting(*bodies.front());
}
BENCHMARK(BM_PhysicsWorldPile)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
