#pragma once

#include <unordered_map>

#include <box2d/box2d.h>

#include "platform/physics/layer_contact_filter.h"
#include "platform/physics/physics_settings.h"

namespace bench {

// A bare Box2D world that takes over the bodies of another world before each of its steps:
// type, shapes, layers, mass, damping, position and velocity. It has the same settings and
// layer filter, and nothing else: no transforms, no trigger reports, no game.
class Box2dMirror {
 public:
  Box2dMirror() {
    engine::PhysicsSettings::Configure(m_World);
    m_World.SetContactFilter(&m_Filter);
  }
  Box2dMirror(const Box2dMirror&) = delete;
  Box2dMirror& operator=(const Box2dMirror&) = delete;

  // Bodies the source gained are created, lost ones destroyed; all take the source's state.
  void CopyFrom(const b2World& source) {
    std::unordered_map<const b2Body*, Copy> kept;
    for (const b2Body* body = source.GetBodyList(); body; body = body->GetNext()) {
      auto found = m_Copies.find(body);
      Copy copy;
      if (found != m_Copies.end() && found->second.shapes == Shapes(*body)) {
        copy = found->second;
        m_Copies.erase(found);
      } else {
        copy = {Create(*body), Shapes(*body)};
      }
      copy.body->SetTransform(body->GetPosition(), body->GetAngle());
      copy.body->SetLinearVelocity(body->GetLinearVelocity());
      kept.emplace(body, copy);
    }
    for (const auto& [gone, copy] : m_Copies)
      m_World.DestroyBody(copy.body);
    m_Copies = std::move(kept);
  }

  void Step(float deltaTime) {
    engine::PhysicsSettings::ChooseContinuousCollision(m_World);
    m_World.Step(deltaTime, engine::PhysicsSettings::velocityIterations,
                 engine::PhysicsSettings::positionIterations);
  }
  int bodyCount() const { return m_World.GetBodyCount(); }

 private:
  struct Copy {
    b2Body* body = nullptr;
    const b2Fixture* shapes = nullptr;  // tells a new body at a reused address from the old
  };

  static const b2Fixture* Shapes(const b2Body& body) { return body.GetFixtureList(); }

  b2Body* Create(const b2Body& source) {
    b2BodyDef def;
    def.type = source.GetType();
    def.fixedRotation = source.IsFixedRotation();
    def.linearDamping = source.GetLinearDamping();
    def.bullet = source.IsBullet();
    b2Body* body = m_World.CreateBody(&def);
    for (const b2Fixture* fixture = source.GetFixtureList(); fixture;
         fixture = fixture->GetNext()) {
      b2FixtureDef shape;
      shape.shape = fixture->GetShape();
      shape.isSensor = fixture->IsSensor();
      shape.density = fixture->GetDensity();
      shape.friction = fixture->GetFriction();
      shape.restitution = fixture->GetRestitution();
      shape.filter = fixture->GetFilterData();
      body->CreateFixture(&shape);
    }
    b2MassData mass;
    source.GetMassData(&mass);
    body->SetMassData(&mass);
    return body;
  }

  b2World m_World{b2Vec2(0.0f, 0.0f)};
  engine::LayerContactFilter m_Filter;
  std::unordered_map<const b2Body*, Copy> m_Copies;
};

}  // namespace bench
