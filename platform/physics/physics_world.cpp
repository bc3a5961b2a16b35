#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <box2d/box2d.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/same_bits.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_contact_filter.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/resting_islands.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_contacts.h"
#include "platform/physics/turn_in_place.h"

namespace engine {
namespace {

// Box2D's ground plane: its x is world x, its y is world z.
b2Vec2 Ground(const Vector3& v) {
  return {v.x, v.z};
}

// Box2D turns counter-clockwise from x towards its y (world z); a positive yaw turns +z
// towards +x, the other way.
float BodyAngle(const Quaternion& rotation) {
  Vector3 forward = rotation * Vector3::forward();
  return -std::atan2(forward.x, forward.z);
}

bool SameBits(b2Vec2 a, b2Vec2 b) {
  return engine::SameBits(a.x, b.x) && engine::SameBits(a.y, b.y);
}

bool Near(b2Vec2 a, b2Vec2 b) {
  constexpr float kTolerance = 1e-4f;
  return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance;
}

// Box2D never moves a body more than this in one step.
constexpr float kLargestMove = 0.9f * b2_maxTranslation;

struct BodyRecord {
  Rigidbody* component = nullptr;
  b2Body* body = nullptr;
  RestState rest;
  b2Vec2 placed{0.0f, 0.0f};  // where the step starts from
  bool pushed = false;        // the game asked for a velocity this step
  Vector3 written;            // the transform position after the last write-back
  float writtenAngle = 0.0f;
  // The transform's rotation when last seen and its angle: most bodies stand or walk
  // straight on most steps, and the same bits give the same angle.
  Quaternion seenRotation;
  float seenAngle = 0.0f;
  float angle = 0.0f;     // the last angle given to Box2D, whether passed on or held back
  bool turnHeld = false;  // Box2D still has an older angle (see TurnInPlace)
  bool moving = false;    // a kinematic MovePosition is under way this step
  float movedY = 0.0f;
};

struct ShapeRecord {
  Collider* component = nullptr;
  b2Fixture* fixture = nullptr;
  BodyRecord* owner = nullptr;  // null: a still shape on its own static body
  b2Body* stillBody = nullptr;
  b2Vec2 center{0.0f, 0.0f};  // in the body's frame
  float radius = 0.0f;
  bool sensor = false;
};

// The records of one kind of component, looked up by component, walked in creation order
// so that a run repeats exactly.
template <class Component, class Record>
struct RecordList {
  std::unordered_map<const Component*, std::unique_ptr<Record>> byComponent;
  std::vector<Record*> order;

  void Add(Component& component) {
    auto record = std::make_unique<Record>();
    record->component = &component;
    order.push_back(record.get());
    byComponent[&component] = std::move(record);
  }
  Record* Find(const Component& component) const {
    auto it = byComponent.find(&component);
    return it == byComponent.end() ? nullptr : it->second.get();
  }
  void Erase(const Component& component) {
    std::erase(order, Find(component));
    byComponent.erase(&component);
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  b2World world{b2Vec2(0.0f, 0.0f)};
  LayerContactFilter filter;
  TriggerContacts triggers;
  RecordList<Rigidbody, BodyRecord> bodies;
  RecordList<Collider, ShapeRecord> shapes;
  RestingIslands islands;
  std::vector<b2AABB> jumped;  // bounds of solid shapes that appeared or jumped this step
  bool placedThisStep = false;

  void SyncBodies(float deltaTime);
  void SyncBody(BodyRecord& record, float deltaTime);
  void Place(BodyRecord& record, b2Vec2 position, float angle);
  void PassOnTurn(BodyRecord& record);
  void SyncShapes();
  void SyncShape(ShapeRecord& shape);
  void BuildFixture(ShapeRecord& shape, b2Body& body);
  void ApplyMass(BodyRecord& record);
  void WriteBack(float deltaTime);
  void DropFixture(ShapeRecord& shape);
  BodyRecord* UsableOwner(const Collider& collider);
  void Unsettle(BodyRecord& record);
  void NoteJump(const b2Body& body);
  void RestIslands();
};

PhysicsWorld::PhysicsWorld() : m_Impl(std::make_unique<Impl>()) {
  PhysicsSettings::Configure(m_Impl->world);
  m_Impl->world.SetContactFilter(&m_Impl->filter);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Rigidbody& body) {
  m_Impl->bodies.Add(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
  BodyRecord* record = m_Impl->bodies.Find(body);
  if (!record)
    return;
  for (ShapeRecord* shape : m_Impl->shapes.order) {
    if (shape->owner == record) {
      // The body's fixtures go with it; the shape finds its new home next step.
      shape->fixture = nullptr;
      shape->owner = nullptr;
    }
  }
  if (record->body) {
    m_Impl->islands.Wake(*record->body);
    m_Impl->world.DestroyBody(record->body);
  }
  m_Impl->bodies.Erase(body);
}

void PhysicsWorld::Add(Collider& collider) {
  m_Impl->shapes.Add(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
  ShapeRecord* shape = m_Impl->shapes.Find(collider);
  if (!shape)
    return;
  m_Impl->DropFixture(*shape);
  m_Impl->triggers.Forget(collider);
  m_Impl->shapes.Erase(collider);
}

std::vector<Collider*> PhysicsWorld::TriggerContactsOf(const Collider& collider) const {
  return m_Impl->triggers.ContactsOf(collider);
}

int PhysicsWorld::bodyCount() const {
  return m_Impl->world.GetBodyCount();
}

bool PhysicsWorld::IsResting(const Rigidbody& body) const {
  const BodyRecord* record = m_Impl->bodies.Find(body);
  return record && record->rest.resting();
}

const b2World& PhysicsWorld::box2d() const {
  return m_Impl->world;
}

void PhysicsWorld::FixedStep(Scene& /*scene*/, float deltaTime) {
  if (deltaTime <= 0.0f)
    return;
  m_Impl->SyncBodies(deltaTime);
  m_Impl->SyncShapes();
  m_Impl->RestIslands();
  PhysicsSettings::ChooseContinuousCollision(m_Impl->world);
  const auto start = std::chrono::steady_clock::now();
  m_Impl->world.Step(deltaTime, PhysicsSettings::velocityIterations,
                     PhysicsSettings::positionIterations);
  s_StepTime += std::chrono::steady_clock::now() - start;
  m_Impl->WriteBack(deltaTime);
  m_Impl->triggers.Update(m_Impl->world);
}

void PhysicsWorld::Impl::SyncBodies(float deltaTime) {
  placedThisStep = false;
  for (BodyRecord* record : bodies.order)
    SyncBody(*record, deltaTime);
}

void PhysicsWorld::Impl::SyncBody(BodyRecord& record, float deltaTime) {
  Rigidbody& rigidbody = *record.component;
  Transform& transform = *rigidbody.transform();
  const b2BodyType type = rigidbody.m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
  record.rest.quietSteps = Mathf::Min(record.rest.quietSteps + 1, 2);
  if (!record.body) {
    b2BodyDef def;
    def.type = type;
    def.fixedRotation = true;  // turning is the game's business, not the solver's
    def.position = Ground(transform.position());
    record.seenRotation = transform.rotation();
    record.seenAngle = BodyAngle(record.seenRotation);
    def.angle = record.seenAngle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&record.rest);
    record.body = world.CreateBody(&def);
    record.written = transform.position();
    record.writtenAngle = def.angle;
    record.angle = def.angle;
    record.rest.quietSteps = 0;
  }
  b2Body& body = *record.body;
  const bool active = rigidbody.isActiveAndEnabled();
  if (body.IsEnabled() != active) {
    Unsettle(record);
    body.SetEnabled(active);
    NoteJump(body);
  }
  if (!active)
    return;
  if (body.GetType() != type) {
    Unsettle(record);
    body.SetType(type);
  }
  body.SetLinearDamping(Mathf::Max(0.0f, rigidbody.m_Drag));

  b2Vec2 velocity = Ground(rigidbody.m_Velocity);
  record.moving = false;
  if (rigidbody.m_PendingMove) {
    Vector3 target = *rigidbody.m_PendingMove;
    rigidbody.m_PendingMove.reset();
    b2Vec2 travel = Ground(target) - Ground(transform.position());
    if (type == b2_kinematicBody && travel.Length() <= kLargestMove) {
      velocity = (1.0f / deltaTime) * travel;
      record.moving = true;
      record.movedY = target.y;
    } else {
      transform.SetPosition(target);
    }
  }
  const Vector3 position = transform.position();
  const Quaternion rotation = transform.rotation();
  if (!SameBits(rotation, record.seenRotation)) {
    record.seenRotation = rotation;
    record.seenAngle = BodyAngle(rotation);
  }
  const float angle = record.seenAngle;
  if (!Near(Ground(position), Ground(record.written)) ||
      std::fabs(angle - record.writtenAngle) > 1e-4f) {
    Unsettle(record);
    Place(record, Ground(position), angle);
    NoteJump(body);
  }
  record.writtenAngle = angle;
  record.pushed = velocity.x != 0.0f || velocity.y != 0.0f;
  if (record.pushed)
    islands.Wake(body);
  // A resting body keeps the zero velocity Box2D gave it, as its step would have left it.
  if (!record.rest.resting())
    body.SetLinearVelocity(velocity);
  record.placed = body.GetPosition();
}

// SetTransform, or of a turn in place only what counts. The first body placed in a step
// always goes to Box2D whole: that call also tells Box2D to look for new contacts at the
// start of its step, as any of the others would have.
void PhysicsWorld::Impl::Place(BodyRecord& record, b2Vec2 position, float angle) {
  record.angle = angle;
  if (placedThisStep && TurnInPlace(*record.body, position)) {
    record.turnHeld = true;
    return;
  }
  record.body->SetTransform(position, angle);
  record.turnHeld = false;
  placedThisStep = true;
}

// Before anything reads the body's angle to rotate a point off its centre. The body stands
// where it was turned and its tree box is where the turn left it, so this SetTransform
// ends as the one held back would have.
void PhysicsWorld::Impl::PassOnTurn(BodyRecord& record) {
  record.body->SetTransform(record.body->GetPosition(), record.angle);
  record.turnHeld = false;
}

BodyRecord* PhysicsWorld::Impl::UsableOwner(const Collider& collider) {
  Rigidbody* rigidbody = collider.attachedRigidbody();
  if (!rigidbody || !rigidbody->isActiveAndEnabled())
    return nullptr;
  BodyRecord* record = bodies.Find(*rigidbody);
  return record && record->body ? record : nullptr;
}

void PhysicsWorld::Impl::SyncShapes() {
  for (ShapeRecord* shape : shapes.order)
    SyncShape(*shape);
  for (BodyRecord* record : bodies.order)
    ApplyMass(*record);
}

void PhysicsWorld::Impl::SyncShape(ShapeRecord& shape) {
  Collider& collider = *shape.component;
  if (!collider.isActiveAndEnabled()) {
    if (shape.fixture || shape.stillBody) {
      DropFixture(shape);
      triggers.Forget(collider);
    }
    return;
  }
  BodyRecord* owner = UsableOwner(collider);
  const Vector3 worldCenter = collider.worldCenter();
  b2Body* body = owner ? owner->body : shape.stillBody;
  if (!owner && body && !Near(body->GetPosition(), Ground(worldCenter))) {
    body->SetTransform(Ground(worldCenter), 0.0f);
    NoteJump(*body);
  }
  if (owner && owner->turnHeld && !SameBits(Ground(worldCenter), owner->body->GetPosition()))
    PassOnTurn(*owner);
  const b2Vec2 center = owner ? owner->body->GetLocalPoint(Ground(worldCenter)) : b2Vec2(0, 0);
  const float radius = Mathf::Max(0.0f, collider.worldRadius());
  const bool unchanged = shape.fixture && shape.owner == owner && Near(shape.center, center) &&
                         std::fabs(shape.radius - radius) <= 1e-4f &&
                         shape.sensor == collider.m_IsTrigger;
  if (!unchanged) {
    DropFixture(shape);
    shape.owner = owner;
    shape.center = center;
    shape.radius = radius;
    shape.sensor = collider.m_IsTrigger;
    if (!owner) {
      // Box2D only lets a moving body meet others; a still trigger is one that never moves,
      // so that it also meets kinematic bodies and solid still shapes.
      b2BodyDef def;
      def.type = shape.sensor ? b2_dynamicBody : b2_staticBody;
      def.fixedRotation = true;
      def.position = Ground(worldCenter);
      shape.stillBody = world.CreateBody(&def);
    }
    if (owner)
      Unsettle(*owner);
    BuildFixture(shape, owner ? *owner->body : *shape.stillBody);
    NoteJump(*shape.fixture->GetBody());
  }
  const int layer = collider.gameObject()->layer();
  if (LayerContactFilter::LayerOf(*shape.fixture) != layer) {
    if (owner)
      Unsettle(*owner);
    LayerContactFilter::SetLayer(*shape.fixture, layer);
    NoteJump(*shape.fixture->GetBody());
  }
}

void PhysicsWorld::Impl::BuildFixture(ShapeRecord& shape, b2Body& body) {
  b2CircleShape circle;
  circle.m_p = shape.center;
  circle.m_radius = shape.radius;
  b2FixtureDef def;
  def.shape = &circle;
  def.isSensor = shape.sensor;
  def.density = 1.0f;
  def.friction = 0.0f;
  def.restitution = 0.0f;
  def.filter.groupIndex = static_cast<int16>(shape.component->gameObject()->layer());
  def.userData.pointer = reinterpret_cast<uintptr_t>(shape.component);
  shape.fixture = body.CreateFixture(&def);
}

void PhysicsWorld::Impl::ApplyMass(BodyRecord& record) {
  if (!record.body || record.body->GetType() != b2_dynamicBody)
    return;
  const float mass = record.component->m_Mass;
  if (mass > 0.0f && record.body->GetMass() != mass) {
    Unsettle(record);
    b2MassData data;
    data.mass = mass;
    data.center.SetZero();
    data.I = 0.0f;
    record.body->SetMassData(&data);
  }
}

void PhysicsWorld::Impl::WriteBack(float deltaTime) {
  for (BodyRecord* record : bodies.order) {
    if (!record->body || !record->body->IsEnabled())
      continue;
    Rigidbody& rigidbody = *record->component;
    Transform& transform = *rigidbody.transform();
    const b2Vec2 ground = record->body->GetPosition();
    const b2Vec2 velocityOut = record->body->GetLinearVelocity();
    record->rest.stillLastStep = !record->pushed && SameBits(ground, record->placed) &&
                                 SameBits(velocityOut, b2Vec2(0.0f, 0.0f));
    float y = record->moving ? record->movedY
                             : transform.position().y + rigidbody.m_Velocity.y * deltaTime;
    transform.SetPosition({ground.x, y, ground.y});
    record->written = transform.position();
    if (record->body->GetType() == b2_dynamicBody) {
      const b2Vec2 velocity = record->body->GetLinearVelocity();
      rigidbody.m_Velocity = {velocity.x, rigidbody.m_Velocity.y, velocity.y};
    }
    record->moving = false;
  }
}

void PhysicsWorld::Impl::DropFixture(ShapeRecord& shape) {
  if (shape.owner)
    Unsettle(*shape.owner);
  if (shape.fixture && shape.owner)
    shape.owner->body->DestroyFixture(shape.fixture);
  if (shape.stillBody)
    world.DestroyBody(shape.stillBody);
  shape.fixture = nullptr;
  shape.owner = nullptr;
  shape.stillBody = nullptr;
}

// Before the game changes a body in Box2D: its island wakes whole, and the body waits a
// while before it may rest again.
void PhysicsWorld::Impl::Unsettle(BodyRecord& record) {
  islands.Wake(*record.body);
  record.rest.quietSteps = 0;
}

void PhysicsWorld::Impl::NoteJump(const b2Body& body) {
  if (!body.IsEnabled())
    return;
  for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    if (!fixture->IsSensor())
      jumped.push_back(fixture->GetAABB(0));
  }
}

void PhysicsWorld::Impl::RestIslands() {
  islands.RestSettled(world);
  if (islands.anyResting()) {
    islands.WakeReachable(world);
    for (const b2AABB& bounds : jumped)
      islands.WakeNear(bounds);
  }
  jumped.clear();
}

}  // namespace engine
