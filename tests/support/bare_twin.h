#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/loop/time.h"
#include "platform/math/same_bits.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_contact_filter.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody.h"
#include "support/scene_fixture.h"

namespace testsupport {

// A bare Box2D world that rests nothing and passes every turn on, given the same bodies in
// the same order and the same orders each step as the physics world gives its own: what
// the physics world must end each step with, bit for bit.
class BareTwin {
 public:
  static constexpr float kRadius = 0.5f;

  BareTwin() {
    engine::PhysicsSettings::Configure(m_World);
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
    for (b2Body* body : added)
      AddCircle(*body, body->GetLocalPoint(body->GetPosition()), layer);
    for (b2Body* body : added)
      SetMass(*body);
    bodies.insert(bodies.end(), added.begin(), added.end());
  }
  void Place(std::size_t index, b2Vec2 position) {
    bodies[index]->SetTransform(position, kUnturned);
  }
  void Turn(std::size_t index, float angle) {
    bodies[index]->SetTransform(bodies[index]->GetPosition(), angle);
  }
  // The body's circle built again round a world point, as after its collider moved.
  void Recentre(std::size_t index, b2Vec2 centre) {
    b2Body& body = *bodies[index];
    b2Fixture* old = body.GetFixtureList();
    const int layer = engine::LayerContactFilter::LayerOf(*old);
    body.DestroyFixture(old);
    AddCircle(body, body.GetLocalPoint(centre), layer);
    SetMass(body);
  }
  void SetLayer(std::size_t index, int layer) {
    engine::LayerContactFilter::SetLayer(*bodies[index]->GetFixtureList(), layer);
  }
  void Step(const std::vector<const b2Vec2*>& orders) {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      bodies[i]->SetLinearDamping(0.0f);
      bodies[i]->SetLinearVelocity(orders[i] ? *orders[i] : bodies[i]->GetLinearVelocity());
    }
    engine::PhysicsSettings::ChooseContinuousCollision(m_World);
    m_World.Step(engine::Time::fixedDeltaTime, engine::PhysicsSettings::velocityIterations,
                 engine::PhysicsSettings::positionIterations);
  }

  // Success while each rigidbody stands and moves bit for bit as its twin does.
  ::testing::AssertionResult Matches(const std::vector<engine::Rigidbody*>& rigidbodies,
                                     int step) const {
    for (std::size_t i = 0; i < rigidbodies.size(); ++i) {
      const engine::Vector3 position = rigidbodies[i]->position();
      const engine::Vector3 velocity = rigidbodies[i]->velocity();
      const b2Body& bare = *bodies[i];
      if (!engine::SameBits(position.x, bare.GetPosition().x) ||
          !engine::SameBits(position.z, bare.GetPosition().y) ||
          !engine::SameBits(velocity.x, bare.GetLinearVelocity().x) ||
          !engine::SameBits(velocity.z, bare.GetLinearVelocity().y))
        return ::testing::AssertionFailure()
               << "body " << i << " parts at step " << step << ": (" << position.x << ", "
               << position.z << ") against (" << bare.GetPosition().x << ", "
               << bare.GetPosition().y << ")";
    }
    return ::testing::AssertionSuccess();
  }

  std::vector<b2Body*> bodies;

 private:
  // The angle the physics world gives a body whose transform is not turned.
  static constexpr float kUnturned = -0.0f;

  static void AddCircle(b2Body& body, b2Vec2 centre, int layer) {
    b2CircleShape circle;
    circle.m_p = centre;
    circle.m_radius = kRadius;
    b2FixtureDef def;
    def.shape = &circle;
    def.density = 1.0f;
    def.friction = 0.0f;
    def.restitution = 0.0f;
    def.filter.groupIndex = static_cast<int16>(layer);
    body.CreateFixture(&def);
  }
  static void SetMass(b2Body& body) {
    b2MassData mass{1.0f, {0.0f, 0.0f}, 0.0f};
    body.SetMassData(&mass);
  }

  b2World m_World{b2Vec2(0.0f, 0.0f)};
  engine::LayerContactFilter m_Filter;
};

// A unit's body in the scene as the twin makes it: a capsule standing on the ground point,
// on a node of its own.
inline engine::Rigidbody* AddUnitBody(SceneFixture& world, const std::string& name, b2Vec2 position,
                                      int layer) {
  engine::GameObject* unit = world.Create(name);
  unit->SetLayer(layer);
  unit->transform()->SetPosition({position.x, 0, position.y});
  auto* collider = unit->AddComponent<engine::Collider>();
  collider->m_Shape = engine::Collider::Shape::CAPSULE;
  collider->m_Center = {0, 1, 0};
  collider->m_Radius = BareTwin::kRadius;
  return unit->AddComponent<engine::Rigidbody>();
}

}  // namespace testsupport
