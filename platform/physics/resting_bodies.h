#pragma once

#include <unordered_set>

class b2Body;
class b2World;

namespace engine {

// Lets Box2D leave out of a step the dynamic bodies that stand exactly still with nothing
// near them (the enemy groups waiting down the path, most of a late level), without changing
// what any body does. Such a body is its own island and a step would leave it exactly as it
// is; it sleeps only while no other shape is close enough for a contact, and wakes before
// the step in which one could touch it, so every island is solved as if it had never slept.
class RestingBodies {
 public:
  // A body that moved by hand, got new shapes or was switched on: it and everything its
  // shapes could meet stay awake for the coming step (their contacts appear only during it).
  void WakeAround(b2World& world, b2Body& body);
  // Before each step, after the world has taken over the game's changes.
  void Settle(b2World& world);

 private:
  std::unordered_set<const b2Body*> m_KeptAwake;
};

}  // namespace engine
