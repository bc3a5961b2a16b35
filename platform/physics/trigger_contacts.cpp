/*
 * Turns Box2D's sensor contacts into trigger events by adding a height test. Update gathers this
 * step's pairs, stores them in m_Touching and then reports the ones that were not there before.
 * ContactsOf reads that set and Forget prunes it.
 */
#include "platform/physics/trigger_contacts.h"

#include <box2d/box2d.h>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {

Collider* ColliderOf(b2Fixture& fixture) {
  return reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

bool OverlapInHeight(const Collider& a, const Collider& b) {
  Vector2 extentA = a.verticalExtent();
  Vector2 extentB = b.verticalExtent();
  // Here x is the low end and y the high end; ends that just meet count, so 0 to 2 overlaps 2 to
  // 3.
  return extentA.x <= extentB.y && extentB.x <= extentA.y;
}

}  // namespace

void TriggerContacts::Update(b2World& world) {
  std::set<Pair> touching;
  std::vector<Pair> entered;
  for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    if (!contact->IsTouching() || (!fixtureA->IsSensor() && !fixtureB->IsSensor()))
      continue;
    Collider* a = ColliderOf(*fixtureA);
    Collider* b = ColliderOf(*fixtureB);
    if (!OverlapInHeight(*a, *b))
      continue;
    // Ordering by address gives a pair one key, whichever fixture Box2D names first.
    Pair pair = a < b ? Pair{a, b} : Pair{b, a};
    touching.insert(pair);
    if (!m_Touching.contains(pair))
      entered.push_back({a, b});
  }
  // Stored before any handler runs, so a Forget or ContactsOf called from a handler works on this
  // step's pairs.
  m_Touching = std::move(touching);

  // Handlers may switch colliders off or destroy objects; those stop taking part at once.
  for (auto [a, b] : entered) {
    if (Reachable(*a) && Reachable(*b))
      Report(*a, *b);
    // Asked again because the first report's handlers may have disabled or destroyed either
    // collider.
    if (Reachable(*a) && Reachable(*b))
      Report(*b, *a);
  }
}

void TriggerContacts::Forget(const Collider& collider) {
  std::erase_if(m_Touching, [&](const Pair& pair) {
    return pair.first == &collider || pair.second == &collider;
  });
}

std::vector<Collider*> TriggerContacts::ContactsOf(const Collider& collider) const {
  std::vector<Collider*> found;
  for (auto [a, b] : m_Touching) {
    if (a == &collider)
      found.push_back(b);
    else if (b == &collider)
      found.push_back(a);
  }
  return found;
}

void TriggerContacts::Report(Collider& self, Collider& other) {
  // A shape on a child of its body reports to the body's object as well.
  std::vector<GameObject*> targets{self.gameObject()};
  // The object check keeps a collider on the body's own object from being reported twice.
  if (Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != self.gameObject())
    targets.push_back(body->gameObject());
  for (GameObject* target : targets) {
    for (Behaviour* behaviour : target->GetComponents<Behaviour>()) {
      if (behaviour->isActiveAndEnabled())
        behaviour->OnTriggerEnter(other);
    }
  }
}

bool TriggerContacts::Reachable(const Collider& collider) {
  return collider.isActiveAndEnabled() && !collider.IsBeingDestroyed() &&
         !collider.gameObject()->IsBeingDestroyed();
}

}  // namespace engine
