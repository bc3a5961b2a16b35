#pragma once

#include <set>
#include <utility>
#include <vector>

class b2World;

namespace engine {

class Collider;

// Trigger pairs that overlap in all three axes. Box2D knows the ground-plane overlap; the
// height extents are compared here after every step, so a pair enters when both agree.
class TriggerContacts {
 public:
  // Compares the world's touching contacts with the pairs of the last step and reports each
  // new pair to every Behaviour of both objects.
  void Update(b2World& world);
  // Drops every pair of a collider that left the simulation, so that coming back reports anew.
  void Forget(const Collider& collider);
  std::vector<Collider*> ContactsOf(const Collider& collider) const;

 private:
  using Pair = std::pair<Collider*, Collider*>;
  static void Report(Collider& self, Collider& other);
  static bool Reachable(const Collider& collider);

  std::set<Pair> m_Touching;
};

}  // namespace engine
