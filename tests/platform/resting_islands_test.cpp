#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/loop/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_contact_filter.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

constexpr float kRadius = 0.5f;

// A bare Box2D world that never rests anything, given the same bodies in the same order and
// the same orders each step as the physics world gives its own.
class BareTwin {
 public:
  BareTwin() {
    PhysicsSettings::Configure(m_World);
    m_World.SetContactFilter(&m_Filter);
  }

  // Bodies added before one step, as the physics world makes them at that step: all
  // bodies, then their shapes, then their masses.
  void Add(const std::vector<b2Vec2>& positions, int layer) {
    std::vector<b2Body*> added;
    for (b2Vec2 position : positions) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      def.position = position;
      def.angle = kUnturned;
      added.push_back(m_World.CreateBody(&def));
    }
    for (b2Body* body : added) {
      b2CircleShape circle;
      circle.m_p = body->GetLocalPoint(body->GetPosition());
      circle.m_radius = kRadius;
      b2FixtureDef def;
      def.shape = &circle;
      def.density = 1.0f;
      def.friction = 0.0f;
      def.restitution = 0.0f;
      def.filter.groupIndex = static_cast<int16>(layer);
      body->CreateFixture(&def);
    }
    for (b2Body* body : added) {
      b2MassData mass{1.0f, {0.0f, 0.0f}, 0.0f};
      body->SetMassData(&mass);
    }
    bodies.insert(bodies.end(), added.begin(), added.end());
  }
  void Place(size_t index, b2Vec2 position) { bodies[index]->SetTransform(position, kUnturned); }
  void SetLayer(size_t index, int layer) {
    LayerContactFilter::SetLayer(*bodies[index]->GetFixtureList(), layer);
  }
  void Step(const std::vector<const b2Vec2*>& orders) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      bodies[i]->SetLinearDamping(0.0f);
      bodies[i]->SetLinearVelocity(orders[i] ? *orders[i] : bodies[i]->GetLinearVelocity());
    }
    PhysicsSettings::ChooseContinuousCollision(m_World);
    m_World.Step(Time::fixedDeltaTime, PhysicsSettings::velocityIterations,
                 PhysicsSettings::positionIterations);
  }

  std::vector<b2Body*> bodies;

 private:
  // The angle the physics world gives a body whose transform is not turned.
  static constexpr float kUnturned = -0.0f;
  b2World m_World{b2Vec2(0.0f, 0.0f)};
  LayerContactFilter m_Filter;
};

std::uint32_t Bits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The physics world of a scene and its bare twin, driven alike: waiting bodies are told to
// stand (zero velocity) every step, like units that stop while idle; the others keep what
// Box2D gives them unless told a velocity.
class RestingIslandsTest : public ::testing::Test {
 protected:
  ~RestingIslandsTest() override { Layers::Reset(); }

  struct Body {
    Rigidbody* rigidbody;
    bool waits;
    const b2Vec2* order = nullptr;
  };

  void Add(const std::vector<b2Vec2>& positions, bool waits, int layer = 0) {
    for (b2Vec2 position : positions) {
      GameObject* unit = world.Create("Unit" + std::to_string(bodies.size()));
      unit->SetLayer(layer);
      unit->transform()->SetPosition({position.x, 0, position.y});
      auto* collider = unit->AddComponent<Collider>();
      collider->m_Shape = Collider::Shape::CAPSULE;
      collider->m_Center = {0, 1, 0};
      collider->m_Radius = kRadius;
      bodies.push_back({unit->AddComponent<Rigidbody>(), waits});
    }
    twin.Add(positions, layer);
  }
  // One physics step of both worlds; false (with the first difference) when they part.
  ::testing::AssertionResult Step() {
    std::vector<const b2Vec2*> orders;
    for (Body& body : bodies) {
      const b2Vec2* order = body.waits ? &kStand : body.order;
      if (order)
        body.rigidbody->SetVelocity({order->x, 0, order->y});
      orders.push_back(order);
    }
    physics().FixedStep(world.scene(), Time::fixedDeltaTime);
    twin.Step(orders);
    ++steps;
    for (size_t i = 0; i < bodies.size(); ++i) {
      const Vector3 position = bodies[i].rigidbody->position();
      const Vector3 velocity = bodies[i].rigidbody->velocity();
      const b2Body& bare = *twin.bodies[i];
      if (Bits(position.x) != Bits(bare.GetPosition().x) ||
          Bits(position.z) != Bits(bare.GetPosition().y) ||
          Bits(velocity.x) != Bits(bare.GetLinearVelocity().x) ||
          Bits(velocity.z) != Bits(bare.GetLinearVelocity().y))
        return ::testing::AssertionFailure()
               << "body " << i << " parts at step " << steps << ": (" << position.x << ", "
               << position.z << ") against (" << bare.GetPosition().x << ", "
               << bare.GetPosition().y << ")";
    }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult Run(int count) {
    for (int i = 0; i < count; ++i) {
      if (auto parted = Step(); !parted)
        return parted;
    }
    return ::testing::AssertionSuccess();
  }
  bool Resting(size_t index) { return physics().IsResting(*bodies[index].rigidbody); }
  PhysicsWorld& physics() { return world.scene().Service<PhysicsWorld>(); }

  const b2Vec2 kStand{0.0f, 0.0f};
  testsupport::SceneFixture world;
  BareTwin twin;
  std::vector<Body> bodies;
  int steps = 0;
};

// Bodies rest where stepping them changes nothing and wake before anything reaches them, so
// every step ends bit for bit where a world that never rests ends: a pile on one point (as
// an army with more units than slots stands), a row of bodies just apart (a waiting group),
// a pair that starts overlapping and settles touching, a body that joins the pile, one that
// jumps next to the pair, and a runner through the row into the pile.
TEST_F(RestingIslandsTest, EveryStepEndsWhereAWorldThatNeverRestsEndsIt) {
  // Made first, so that Box2D lists them after the bodies they meet and, in a world that
  // never rests, starts those islands from one of the bodies met.
  const size_t jumper = bodies.size();
  Add({{0, 40}}, false);
  const size_t runner = bodies.size();
  Add({{12, 0.6f}}, false);
  const size_t pile = bodies.size();
  Add({{0, 0}, {0, 0}, {0, 0}}, true);
  const size_t row = bodies.size();
  Add({{2.2f, 0}, {3.4f, 0}, {4.6f, 0}, {5.8f, 0}, {7.0f, 0}}, true);
  const size_t pair = bodies.size();
  Add({{0, 4}, {0.9f, 4}}, true);
  ASSERT_TRUE(Run(40));
  EXPECT_TRUE(Resting(pile) && Resting(row) && Resting(row + 4)) << "the pile and the row rest";

  // A unit bought onto the pile: the pile wakes as the new body's contacts are made.
  const size_t joiner = bodies.size();
  Add({{0, 0}}, true);
  ASSERT_TRUE(Step());
  EXPECT_FALSE(Resting(pile));
  ASSERT_TRUE(Run(40));
  EXPECT_TRUE(Resting(pile) && Resting(joiner)) << "the grown pile rests again";
  EXPECT_TRUE(Resting(pair) && Resting(pair + 1)) << "the pair settled touching, and rests";

  // The jumper is placed next to the pair from far away, then left to the solver.
  const b2Vec2 beside{bodies[pair + 1].rigidbody->position().x + 0.95f, 4};
  bodies[jumper].rigidbody->transform()->SetPosition({beside.x, 0, beside.y});
  twin.Place(jumper, beside);
  ASSERT_TRUE(Step());
  EXPECT_FALSE(Resting(pair)) << "the pair wakes before the jumper's first contacts";
  ASSERT_TRUE(Run(20));

  // The runner goes through the row into the pile.
  const b2Vec2 run{-10, 0};
  bodies[runner].order = &run;
  bool rowWoke = false;
  bool pileWoke = false;
  for (int i = 0; i < 150; ++i) {
    ASSERT_TRUE(Step());
    rowWoke = rowWoke || !Resting(row);
    pileWoke = pileWoke || !Resting(pile);
  }
  EXPECT_TRUE(rowWoke) << "the row was pushed";
  EXPECT_TRUE(pileWoke) << "the pile was reached";
  bodies[runner].order = nullptr;
  ASSERT_TRUE(Run(100));
}

// Two bodies overlapping on layers that ignore each other rest; moved to layers that meet,
// they push apart as in a world that never rests, though Box2D makes their contact only at
// the end of the step after the change.
TEST_F(RestingIslandsTest, BodiesThatStartToMeetByALayerChangePushApart) {
  Layers::Load(nlohmann::json::parse(R"({"layers": ["Default", "Ghost"],
                                         "ignore": [["Ghost", "Ghost"]]})"),
               "layers.json");
  const int ghost = Layers::NameToLayer("Ghost");
  Add({{0, 0}, {0.5f, 0}}, true, ghost);
  ASSERT_TRUE(Run(10));
  ASSERT_TRUE(Resting(0) && Resting(1));
  bodies[1].rigidbody->gameObject()->SetLayer(0);
  twin.SetLayer(1, 0);
  ASSERT_TRUE(Run(30));
  const float apart = bodies[1].rigidbody->position().x - bodies[0].rigidbody->position().x;
  EXPECT_GT(apart, 0.98f) << "pushed clear of each other";
}

}  // namespace
