/*
 * Puts still, isolated dynamic bodies to sleep and wakes sleepers that have gained a contact.
 * WakeAround marks bodies in m_KeptAwake; Settle spares the marked ones, then clears the set, so a
 * mark lasts until the next Settle.
 */
#include "platform/physics/resting_bodies.h"

#include <box2d/box2d.h>

namespace engine {
namespace {

class Waker : public b2QueryCallback {
 public:
  explicit Waker(std::unordered_set<const b2Body*>& kept) : m_Kept(kept) {}
  bool ReportFixture(b2Fixture* fixture) override {
    b2Body* body = fixture->GetBody();
    body->SetAwake(true);
    m_Kept.insert(body);
    // True keeps the query going; false would end it at the first fixture.
    return true;
  }

 private:
  std::unordered_set<const b2Body*>& m_Kept;
};

bool StandsStill(const b2Body& body) {
  const b2Vec2 velocity = body.GetLinearVelocity();
  return velocity.x == 0.0f && velocity.y == 0.0f && body.GetAngularVelocity() == 0.0f;
}

}  // namespace

void RestingBodies::WakeAround(b2World& world, b2Body& body) {
  body.SetAwake(true);
  m_KeptAwake.insert(&body);
  // A disabled body has no broad-phase proxies, so its fixtures have no bounds to query.
  if (!body.IsEnabled())
    return;
  Waker waker(m_KeptAwake);
  // Shapes touch only where their own bounds overlap, and the query finds every shape whose
  // (wider) broad-phase bounds overlap these.
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
      world.QueryAABB(&waker, fixture->GetAABB(child));
  }
}

void RestingBodies::Settle(b2World& world) {
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (body->GetType() != b2_dynamicBody || !body->IsEnabled())
      continue;
    // Box2D lists a contact once fattened bounds overlap, touching or not, so an empty list means
    // nothing is near.
    const bool alone = body->GetContactList() == nullptr;
    if (body->IsAwake()) {
      if (alone && StandsStill(*body) && !m_KeptAwake.contains(body))
        body->SetAwake(false);
    } else if (!alone) {
      body->SetAwake(true);
    }
  }
  m_KeptAwake.clear();
}

}  // namespace engine
