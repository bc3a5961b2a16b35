#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

class TriggerProbe : public Behaviour {
 public:
  std::vector<std::string> touched;
  // Set: the object removes itself at its first touch and tells the count here.
  int* destroyedAfterTouches = nullptr;
  void OnTriggerEnter(Collider& other) override {
    touched.push_back(other.gameObject()->name());
    if (destroyedAfterTouches) {
      *destroyedAfterTouches = static_cast<int>(touched.size());
      Destroy(gameObject());
    }
  }
};

class PhysicsWorldTest : public ::testing::Test {
 protected:
  ~PhysicsWorldTest() override { Layers::Reset(); }

  // A unit: a dynamic body with a capsule standing on the ground, 2 high, radius 0.5.
  GameObject* Unit(const std::string& name, Vector3 position) {
    GameObject* unit = world.Create(name);
    unit->transform()->SetPosition(position);
    unit->AddComponent<Rigidbody>();
    auto* collider = unit->AddComponent<Collider>();
    collider->m_Shape = Collider::Shape::CAPSULE;
    collider->m_Center = {0, 1, 0};
    collider->m_Height = 2;
    collider->m_Radius = 0.5f;
    unit->AddComponent<TriggerProbe>();
    return unit;
  }
  // A projectile: a small trigger sphere moved by its transform, no body.
  GameObject* Bullet(const std::string& name, Vector3 position) {
    GameObject* bullet = world.Create(name);
    bullet->transform()->SetPosition(position);
    auto* collider = bullet->AddComponent<Collider>();
    collider->m_Radius = 0.2f;
    collider->m_IsTrigger = true;
    bullet->AddComponent<TriggerProbe>();
    return bullet;
  }
  // Moves an object in small steps, running frames in between.
  void MoveThrough(GameObject* object, Vector3 from, Vector3 to, int frames = 60) {
    for (int i = 0; i <= frames; ++i) {
      object->transform()->SetPosition(Vector3::Lerp(from, to, static_cast<float>(i) / frames));
      world.Step();
    }
  }
  static std::vector<std::string> Touched(GameObject* object) {
    return object->GetComponent<TriggerProbe>()->touched;
  }

  testsupport::SceneFixture world;
};

using Names = std::vector<std::string>;

TEST_F(PhysicsWorldTest, BodiesDrivenIntoEachOtherEndApartAndKeepTheirHeight) {
  GameObject* a = Unit("A", {-0.1f, 1.5f, 0});
  GameObject* b = Unit("B", {0.1f, 1.5f, 0});
  for (int frame = 0; frame < 60; ++frame) {
    a->GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    b->GetComponent<Rigidbody>()->SetVelocity({-1, 0, 0});
    world.Step();
  }
  Vector3 pa = a->transform()->position();
  Vector3 pb = b->transform()->position();
  EXPECT_GT(Vector3::Distance(pa, pb), 0.95f);  // radii 0.5 + 0.5, less Box2D's slop
  EXPECT_FLOAT_EQ(pa.y, 1.5f);
  EXPECT_FLOAT_EQ(pb.y, 1.5f);
  EXPECT_TRUE(Touched(a).empty()) << "solid shapes push, they do not report";
}

TEST_F(PhysicsWorldTest, VelocityMovesTheGroundPlaneThroughBox2DAndHeightDirectly) {
  GameObject* unit = Unit("U", {0, 0, 0});
  auto* body = unit->GetComponent<Rigidbody>();
  body->SetVelocity({1, 2, -3});
  world.RunGameSeconds(1.0f);
  Vector3 p = unit->transform()->position();
  EXPECT_NEAR(p.x, 1.0f, 0.03f);
  EXPECT_NEAR(p.y, 2.0f, 0.05f);
  EXPECT_NEAR(p.z, -3.0f, 0.07f);
  EXPECT_EQ(body->position(), p);

  // Game code placing the transform is taken over at the next step.
  body->SetVelocity(Vector3::zero());
  unit->transform()->SetPosition({10, 4, 10});
  world.Step(3);
  EXPECT_EQ(unit->transform()->position(), (Vector3{10, 4, 10}));
}

TEST_F(PhysicsWorldTest, ProjectileOverAUnitDoesNotTouchItOneComingDownDoesOnce) {
  GameObject* unit = Unit("Unit", {0, 0, 0});
  GameObject* high = Bullet("High", {-3, 2.5f, 0});
  MoveThrough(high, {-3, 2.5f, 0}, {3, 2.5f, 0});
  EXPECT_TRUE(Touched(high).empty());
  EXPECT_TRUE(Touched(unit).empty());

  GameObject* falling = Bullet("Falling", {0, 5, 0});
  MoveThrough(falling, {0, 5, 0}, {0, 0.5f, 0});
  world.Step(10);  // resting inside the unit reports nothing more
  EXPECT_EQ(Touched(falling), (Names{"Unit"}));
  EXPECT_EQ(Touched(unit), (Names{"Falling"}));
}

TEST_F(PhysicsWorldTest, LeavingAndComingBackReportsAgain) {
  GameObject* unit = Unit("Unit", {0, 0, 0});
  GameObject* bullet = Bullet("Bullet", {0, 1, -3});
  MoveThrough(bullet, {0, 1, -3}, {0, 1, 3});
  MoveThrough(bullet, {0, 1, 3}, {0, 1, -3});
  EXPECT_EQ(Touched(unit), (Names{"Bullet", "Bullet"}));
}

TEST_F(PhysicsWorldTest, LayersThatIgnoreEachOtherNeverMeet) {
  Layers::Load(nlohmann::json::parse(R"({"layers": ["Default", "Ally", "AllyBullet"],
                                         "ignore": [["Ally", "AllyBullet"], ["Ally", "Ally"]]})"),
               "layers.json");
  const int ally = Layers::NameToLayer("Ally");
  GameObject* unit = Unit("Unit", {0, 0, 0});
  unit->SetLayer(ally);
  GameObject* friendly = Bullet("Friendly", {0, 1, -3});
  world.Step();
  friendly->SetLayer(Layers::NameToLayer("AllyBullet"));  // set after launch, as the game does
  MoveThrough(friendly, {0, 1, -3}, {0, 1, 3});
  EXPECT_TRUE(Touched(unit).empty());

  GameObject* other = Unit("Other", {0.2f, 0, 0});
  other->SetLayer(ally);
  world.Step(30);
  EXPECT_LT(Vector3::Distance(unit->transform()->position(), other->transform()->position()), 0.5f)
      << "bodies on ignoring layers pass through each other";

  GameObject* stranger = Bullet("Stranger", {0, 1, -3});
  MoveThrough(stranger, {0, 1, -3}, {0, 1, 0});
  EXPECT_EQ(Touched(unit), (Names{"Stranger"}));
}

TEST_F(PhysicsWorldTest, ShapeOnAChildOfABodyMovesWithItAndReportsToBoth) {
  GameObject* unit = world.Create("Unit");
  unit->AddComponent<Rigidbody>()->SetVelocity({0, 0, 1});
  auto* unitProbe = unit->AddComponent<TriggerProbe>();
  GameObject* hitBox = world.Create("HitBox", unit->transform());
  hitBox->transform()->SetLocalPosition({0, 1, 0});
  hitBox->AddComponent<Collider>()->m_IsTrigger = true;
  auto* hitBoxProbe = hitBox->AddComponent<TriggerProbe>();
  GameObject* bullet = Bullet("Bullet", {0, 1, 3});
  world.RunGameSeconds(3.0f);
  EXPECT_EQ(unitProbe->touched, (Names{"Bullet"}));
  EXPECT_EQ(hitBoxProbe->touched, (Names{"Bullet"}));
  EXPECT_EQ(Touched(bullet), (Names{"HitBox"}));
}

TEST_F(PhysicsWorldTest, SwitchedOffColliderHasNoContactsUntilSwitchedOn) {
  GameObject* unit = Unit("Unit", {0, 0, 0});
  unit->GetComponent<Collider>()->SetEnabled(false);
  GameObject* bullet = Bullet("Bullet", {0, 1, -3});
  MoveThrough(bullet, {0, 1, -3}, {0, 1, 0});
  EXPECT_TRUE(Touched(unit).empty());
  EXPECT_TRUE(Touched(bullet).empty());

  unit->GetComponent<Collider>()->SetEnabled(true);
  world.Step(3);
  EXPECT_EQ(Touched(unit), (Names{"Bullet"}));
}

TEST_F(PhysicsWorldTest, ProjectileDestroyedByItsFirstHitTouchesNothingElse) {
  // Two units side by side, both inside the projectile's reach in the same step.
  GameObject* left = Unit("Left", {-0.3f, 0, 0});
  GameObject* right = Unit("Right", {0.3f, 0, 0});
  left->GetComponent<Rigidbody>()->SetIsKinematic(true);
  right->GetComponent<Rigidbody>()->SetIsKinematic(true);
  int bulletTouches = 0;
  Bullet("Bullet", {0, 1, 0})->GetComponent<TriggerProbe>()->destroyedAfterTouches = &bulletTouches;
  world.Step(3);
  EXPECT_EQ(bulletTouches, 1);
  EXPECT_EQ(Touched(left).size() + Touched(right).size(), 1u);
}

TEST_F(PhysicsWorldTest, BodiesComeWithTheirComponentsAndGoAtTeardown) {
  GameObject* unit = Unit("Unit", {0, 0, 0});
  Bullet("Bullet", {5, 1, 5});
  world.Step(2);
  PhysicsWorld& physics = world.scene().Service<PhysicsWorld>();
  EXPECT_EQ(physics.bodyCount(), 2);  // the unit's body and the projectile's still body
  Destroy(unit);
  world.Step();
  EXPECT_EQ(physics.bodyCount(), 1);
}

TEST_F(PhysicsWorldTest, KinematicMovePositionArrivesInOneStep) {
  GameObject* unit = Unit("Unit", {0, 0, 0});
  auto* body = unit->GetComponent<Rigidbody>();
  body->SetIsKinematic(true);
  world.Step(2);
  body->MovePosition({1, 0.5f, 1});
  world.Step(2);
  EXPECT_NEAR(unit->transform()->position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(unit->transform()->position().z, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(unit->transform()->position().y, 0.5f);
}

TEST_F(PhysicsWorldTest, OverlapSphereFindsShapesInAllThreeAxes) {
  Unit("Unit", {0, 0, 0});
  Bullet("Far", {5, 1, 0});
  world.Step(2);
  auto names = [](const std::vector<Collider*>& found) {
    Names result;
    for (Collider* collider : found)
      result.push_back(collider->gameObject()->name());
    return result;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({0.8f, 1, 0}, 0.4f)), (Names{"Unit"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 3, 0}, 0.9f)), Names{});          // above the capsule
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 6.0f, 1 << 1)), Names{});  // layer mask
}

// Bodies standing still are met by whatever comes to them: a walking body and a solid shape
// moved by its transform push them, a projectile reports the touch.
TEST_F(PhysicsWorldTest, StillBodiesAreMetByWhateverComesToThem) {
  struct Comer {
    const char* what;
    std::function<void(Vector3 origin)> come;
    bool pushes;
  };
  const std::vector<Comer> comers{
      {"a walking body",
       [this](Vector3 origin) {
         auto* walker = Unit("Comer", origin + Vector3{-3, 0, 0})->GetComponent<Rigidbody>();
         for (int frame = 0; frame < 120; ++frame) {
           walker->SetVelocity({2, 0, 0});
           world.Step();
         }
       },
       true},
      {"a solid shape moved by its transform",
       [this](Vector3 origin) {
         GameObject* wall = world.Create("Comer");
         auto* collider = wall->AddComponent<Collider>();
         collider->m_Radius = 0.5f;
         MoveThrough(wall, origin + Vector3{-3, 1, 0}, origin + Vector3{0.5f, 1, 0});
       },
       true},
      {"a projectile",
       [this](Vector3 origin) {
         MoveThrough(Bullet("Comer", origin), origin + Vector3{-3, 1, 0},
                     origin + Vector3{3, 1, 0});
       },
       false},
  };
  float x = 0;
  for (const Comer& comer : comers) {
    SCOPED_TRACE(comer.what);
    const Vector3 origin{x += 100, 0, 0};
    GameObject* still = Unit("Still", origin);
    Unit("Neighbour", origin + Vector3{0, 0, 1});  // touching it
    world.Step(60);  // longer than a body needs to fall asleep, were sleeping allowed
    comer.come(origin);
    const float pushed = Vector3::Distance(still->transform()->position(), origin);
    if (comer.pushes)
      EXPECT_GT(pushed, 0.3f);
    else
      EXPECT_EQ(Touched(still), Names{"Comer"});
  }
}

// A body fast enough to cross a thin obstacle within one step is stopped by it all the same,
// whether the obstacle stands still or is kinematic.
TEST_F(PhysicsWorldTest, AFastBodyDoesNotJumpOverAThinObstacle) {
  struct Obstacle {
    const char* what;
    std::function<GameObject*(Vector3 at)> make;
  };
  const std::vector<Obstacle> obstacles{
      {"a solid still shape",
       [this](Vector3 at) {
         GameObject* post = world.Create("Post");
         post->transform()->SetPosition(at);
         post->AddComponent<Collider>()->m_Radius = 0.1f;
         return post;
       }},
      {"a kinematic body",
       [this](Vector3 at) {
         GameObject* post = Unit("Post", at);
         post->GetComponent<Rigidbody>()->SetIsKinematic(true);
         post->GetComponent<Collider>()->m_Radius = 0.1f;
         return post;
       }},
  };
  float z = 0;
  for (const Obstacle& obstacle : obstacles) {
    SCOPED_TRACE(obstacle.what);
    const Vector3 origin{0, 0, z += 100};
    GameObject* post = obstacle.make(origin + Vector3{3, 1, 0});
    const float postX = post->transform()->position().x;
    GameObject* runner = Unit("Runner", origin);
    runner->GetComponent<Collider>()->m_Radius = 0.1f;
    world.Step();
    // 2 a step, Box2D's largest move: ten times the two shapes' width together
    runner->GetComponent<Rigidbody>()->SetVelocity({100, 0, 0});
    world.Step(4);
    EXPECT_LT(runner->transform()->position().x, postX);
    Destroy(post);  // the next case meets only its own obstacle
    Destroy(runner);
    world.Step();
  }
}

// Box2D's angle follows the transform's turns, also where a rotation shares some of its bits
// with the one before: the same cosine with the other sine, then the other cosine.
TEST_F(PhysicsWorldTest, ABodyTakesEveryTurnOfItsTransform) {
  GameObject* unit = Unit("Turner", {0, 0, 0});
  world.Step();
  const Quaternion yaw = Quaternion::Euler(0, 30, 0);
  const struct {
    const char* what;
    Quaternion rotation;
  } turns[] = {
      {"yaw 30", yaw},
      {"yaw 30 again", yaw},
      {"yaw -30: the same cosine", {yaw.x, -yaw.y, yaw.z, yaw.w}},
      // yaw 30 again, as its negative; x and z keep their +0
      {"yaw 30 negated: the same sine", {yaw.x, -yaw.y, yaw.z, -yaw.w}},
      {"tilted", Quaternion::Euler(10, 50, 0)},
      {"tilted and rolled", Quaternion::Euler(10, 50, 5)},
      {"facing back", Quaternion::Euler(0, 180, 0)},
  };
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.what);
    unit->transform()->SetRotation(turn.rotation);
    world.Step(2);  // frames are shorter than a physics step
    const b2Body* body = world.scene().Service<PhysicsWorld>().box2d().GetBodyList();
    ASSERT_NE(body, nullptr);
    const Vector3 forward = turn.rotation * Vector3::forward();
    EXPECT_FLOAT_EQ(body->GetAngle(), -std::atan2(forward.x, forward.z));
  }
}

}  // namespace
