#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/loop/time.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/bare_twin.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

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
      const std::string name = "Unit" + std::to_string(bodies.size());
      bodies.push_back({testsupport::AddUnitBody(world, name, position, layer), waits});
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
    std::vector<Rigidbody*> rigidbodies;
    for (const Body& body : bodies)
      rigidbodies.push_back(body.rigidbody);
    return twin.Matches(rigidbodies, steps);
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
  testsupport::BareTwin twin;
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
