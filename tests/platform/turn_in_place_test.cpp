// Bodies that turn every step end each step bit for bit where a bare Box2D world that is
// given every turn ends, though the physics world passes few turns on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/loop/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/bare_twin.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

class TurnInPlaceTest : public ::testing::Test {
 protected:
  ~TurnInPlaceTest() override { Layers::Reset(); }

  struct Body {
    Rigidbody* rigidbody;
    b2Vec2 velocity;  // told every step
    float turn;       // degrees a step
    float angle = -0.0f;
  };

  std::size_t Add(b2Vec2 position, b2Vec2 velocity, float turn, int layer = 0) {
    const std::string name = "Unit" + std::to_string(bodies.size());
    bodies.push_back({testsupport::AddUnitBody(world, name, position, layer), velocity, turn});
    twin.Add({position}, layer);
    return bodies.size() - 1;
  }
  // Every body turns by its own step and is told its velocity; the twin gets each turn the
  // physics world takes notice of, in body order, as SetTransform.
  ::testing::AssertionResult Step() {
    std::vector<const b2Vec2*> orders;
    std::vector<Rigidbody*> rigidbodies;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      Body& body = bodies[i];
      Transform* own = body.rigidbody->transform();
      if (steps > 0) {
        own->SetRotation(Quaternion::Euler(0, body.turn * static_cast<float>(steps), 0));
        const Vector3 forward = own->forward();
        const float angle = -std::atan2(forward.x, forward.z);
        if (std::fabs(angle - body.angle) > 1e-4f)
          twin.Turn(i, angle);
        body.angle = angle;
      }
      body.rigidbody->SetVelocity({body.velocity.x, 0, body.velocity.y});
      orders.push_back(&body.velocity);
      rigidbodies.push_back(body.rigidbody);
    }
    // The physics world builds a moved collider's circle after every body's turn.
    for (std::size_t index : recentred) {
      const Vector3 centre = bodies[index].rigidbody->GetComponent<Collider>()->worldCenter();
      twin.Recentre(index, {centre.x, centre.z});
    }
    recentred.clear();
    world.scene().Service<PhysicsWorld>().FixedStep(world.scene(), Time::fixedDeltaTime);
    twin.Step(orders);
    return twin.Matches(rigidbodies, ++steps);
  }
  ::testing::AssertionResult Run(int count) {
    for (int i = 0; i < count; ++i) {
      if (auto parted = Step(); !parted)
        return parted;
    }
    return ::testing::AssertionSuccess();
  }

  testsupport::SceneFixture world;
  testsupport::BareTwin twin;
  std::vector<Body> bodies;
  std::vector<std::size_t> recentred;  // colliders moved since the last step
  int steps = 0;
};

// Two lines that run into each other and push, a pile on the origin, a runner fast enough
// that its box leaves the broad-phase tree's margin, bodies turning less than Box2D is told
// of, a pair that starts to meet by a layer change, and a body whose collider moves off its
// centre while its turns are held back.
TEST_F(TurnInPlaceTest, EveryStepEndsWhereAWorldGivenEveryTurnEndsIt) {
  Layers::Load(nlohmann::json::parse(R"({"layers": ["Default", "Ghost"],
                                         "ignore": [["Ghost", "Ghost"]]})"),
               "layers.json");
  const int ghost = Layers::NameToLayer("Ghost");
  for (int i = 0; i < 12; ++i) {
    const float row = static_cast<float>(i % 4) * 1.1f - 1.6f;
    const float file = static_cast<float>(i / 4) * 1.1f;
    Add({-4.0f - file, row}, {2.0f, 0.1f * row}, 7.0f + static_cast<float>(i));
    Add({4.0f + file, row + 0.3f}, {-2.0f, -0.1f * row}, i % 3 ? -11.0f : 1e-5f);
  }
  for (int i = 0; i < 3; ++i)
    Add({0, 0}, {0, 0}, 13.0f * static_cast<float>(i));
  Add({-20, 0.4f}, {40.0f, 0}, 17.0f);
  const std::size_t ghosts = Add({0, 8}, {0, 0}, 5.0f, ghost);
  Add({0.5f, 8}, {0, 0}, -5.0f, ghost);
  const std::size_t moved = Add({3, 8}, {0, 0}, 9.0f);
  Add({3.95f, 8}, {0, 0}, -3.0f);
  ASSERT_TRUE(Run(40));

  bodies[ghosts + 1].rigidbody->gameObject()->SetLayer(0);
  twin.SetLayer(ghosts + 1, 0);
  ASSERT_TRUE(Run(20));
  EXPECT_GT(bodies[ghosts + 1].rigidbody->position().x - bodies[ghosts].rigidbody->position().x,
            0.6f)
      << "the pair met and pushed apart";

  bodies[moved].rigidbody->GetComponent<Collider>()->m_Center = {0.3f, 1, 0};
  recentred.push_back(moved);
  ASSERT_TRUE(Run(60));
}

}  // namespace

// Bodies standing still and turning, and a pair that starts to meet by a layer change: Box2D
// makes their contact at the start of the next step, as the turns passed on tell it to look
// for new contacts, not only at its end.
TEST_F(TurnInPlaceTest, ALayerChangeAmongTurningBodiesMeetsAtTheNextStep) {
  Layers::Load(nlohmann::json::parse(R"({"layers": ["Default", "Ghost"],
                                         "ignore": [["Ghost", "Ghost"]]})"),
               "layers.json");
  const int ghost = Layers::NameToLayer("Ghost");
  for (int i = 0; i < 4; ++i)
    Add({static_cast<float>(i) * 3.0f, -5}, {0, 0}, 6.0f + static_cast<float>(i));
  const std::size_t ghosts = Add({0, 0}, {0, 0}, 4.0f, ghost);
  Add({0.5f, 0}, {0, 0}, -4.0f, ghost);
  ASSERT_TRUE(Run(10));
  bodies[ghosts + 1].rigidbody->gameObject()->SetLayer(0);
  twin.SetLayer(ghosts + 1, 0);
  ASSERT_TRUE(Run(20));
}
