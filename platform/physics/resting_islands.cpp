#include "platform/physics/resting_islands.h"

#include <box2d/box2d.h>

namespace engine {
namespace {

// Steps without the game placing, reshaping or re-layering a body before it may rest: Box2D
// makes some contacts of such a change only at the end of the next step, and those must have
// been brought up to date once.
constexpr int kQuietStepsToRest = 2;

// Box2D pairs shapes whose bounds, each fattened by its margin, overlap; twice that is safe.
const b2Vec2 kReachMargin(2.0f * b2_aabbExtension, 2.0f * b2_aabbExtension);

bool IsSolid(const b2Contact& contact) {
  return !contact.GetFixtureA()->IsSensor() && !contact.GetFixtureB()->IsSensor();
}

bool CarriesImpulse(b2Contact& contact) {
  const b2Manifold& manifold = *contact.GetManifold();
  for (int i = 0; i < manifold.pointCount; ++i) {
    if (manifold.points[i].normalImpulse != 0.0f || manifold.points[i].tangentImpulse != 0.0f)
      return true;
  }
  return false;
}

// A body whose next step integrates a zero velocity from where the last one left it.
bool IsSettled(b2Body& body) {
  const RestState* state = RestingIslands::StateOf(body);
  if (!state || body.GetType() != b2_dynamicBody || !body.IsEnabled() || body.IsBullet())
    return false;
  if (state->resting())
    return true;
  const b2Vec2 velocity = body.GetLinearVelocity();
  return state->quietSteps >= kQuietStepsToRest && state->stillLastStep && velocity.x == 0.0f &&
         velocity.y == 0.0f;
}

b2AABB Widened(const b2AABB& bounds) {
  b2AABB widened;
  widened.lowerBound = bounds.lowerBound - kReachMargin;
  widened.upperBound = bounds.upperBound + kReachMargin;
  return widened;
}

}  // namespace

RestState* RestingIslands::StateOf(b2Body& body) {
  return reinterpret_cast<RestState*>(body.GetUserData().pointer);
}

void RestingIslands::Wake(b2Body& body) {
  if (const RestState* state = StateOf(body); state && state->resting())
    WakeIsland(state->island);
}

void RestingIslands::WakeNear(const b2AABB& bounds) {
  const b2AABB reach = Widened(bounds);
  for (int i = static_cast<int>(m_Islands.size()) - 1; i >= 0; --i) {
    if (b2TestOverlap(reach, m_Islands[i].reach))
      WakeIsland(i);
  }
}

void RestingIslands::WakeReachable(b2World& world) {
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (!body->IsAwake() || IsSettled(*body))
      continue;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
      if (IsSolid(*edge->contact))
        Wake(*edge->other);
    }
  }
}

void RestingIslands::RestSettled(b2World& world) {
  ++m_Search;
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    const RestState* state = StateOf(*body);
    if (state && !state->resting() && state->seen != m_Search && IsSettled(*body) &&
        MayRest(*body, m_Members))
      Rest(m_Members);
  }
}

// Walks the settled bodies `seed` shares solid contacts with, and theirs, marking them seen so
// that none is walked again this step, and tells whether all of them may rest together.
bool RestingIslands::MayRest(b2Body& seed, std::vector<b2Body*>& members) {
  members.assign(1, &seed);
  StateOf(seed)->seen = m_Search;
  bool mayRest = true;
  for (size_t i = 0; i < members.size(); ++i) {
    b2Body& member = *members[i];
    for (b2ContactEdge* edge = member.GetContactList(); edge; edge = edge->next) {
      b2Contact& contact = *edge->contact;
      if (!IsSolid(contact))
        continue;
      b2Body& other = *edge->other;
      RestState* otherState = StateOf(other);
      if (!otherState) {
        // A still shape moves only when the game moves it, and that wakes what it may meet.
        mayRest = mayRest && !contact.IsTouching() && other.GetType() == b2_staticBody;
        continue;
      }
      if (otherState->resting()) {
        mayRest = mayRest && !contact.IsTouching();
        continue;
      }
      if (!IsSettled(other)) {
        mayRest = false;
        continue;
      }
      mayRest = mayRest && !CarriesImpulse(contact);
      if (otherState->seen != m_Search) {
        otherState->seen = m_Search;
        members.push_back(&other);
      }
    }
  }
  return mayRest;
}

void RestingIslands::Rest(const std::vector<b2Body*>& members) {
  Island island{members, {members[0]->GetPosition(), members[0]->GetPosition()}};
  for (b2Body* member : members) {
    member->SetAwake(false);
    StateOf(*member)->island = static_cast<int>(m_Islands.size());
    for (b2Fixture* fixture = member->GetFixtureList(); fixture; fixture = fixture->GetNext())
      island.reach.Combine(fixture->GetAABB(0));
  }
  island.reach = Widened(island.reach);
  m_Islands.push_back(std::move(island));
}

void RestingIslands::WakeIsland(int index) {
  for (b2Body* member : m_Islands[index].members) {
    member->SetAwake(true);
    StateOf(*member)->island = -1;
  }
  if (index != static_cast<int>(m_Islands.size()) - 1) {
    m_Islands[index] = std::move(m_Islands.back());
    for (b2Body* member : m_Islands[index].members)
      StateOf(*member)->island = index;
  }
  m_Islands.pop_back();
}

}  // namespace engine
