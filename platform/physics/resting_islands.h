#pragma once

#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>

class b2Body;
class b2World;

namespace engine {

// What the physics world knows of one of its bodies between steps.
struct RestState {
  int quietSteps = 0;          // steps since the game last placed, reshaped or re-layered it
  bool stillLastStep = false;  // the last step left its position and velocity bit for bit
  int island = -1;             // the resting island it belongs to, if any
  std::uint32_t seen = 0;      // the search that last visited it
  bool resting() const { return island >= 0; }
};

// Box2D's own sleeping stays off: it sends bodies to sleep that still creep, which would
// change play. Instead a set of bodies joined by contacts rests (sleeps in Box2D) only when
// stepping it provably leaves it bit for bit as it is: every body stood still through the
// last step and is asked for no velocity, no touching contact carries an impulse, and
// nothing that may move has a contact with it. Such a step integrates zero velocities and
// solves the same positions again, so skipping it is exact. A set wakes whole, before
// anything can reach it, so that Box2D builds its islands in the same order as if it had
// never slept.
class RestingIslands {
 public:
  // The state of a body of the physics world; null for other bodies (still shapes).
  static RestState* StateOf(b2Body& body);

  // Wakes the whole resting island of a body; does nothing for a body that is not resting.
  void Wake(b2Body& body);
  // Wakes islands that a shape with these bounds may meet: where a shape appeared or jumped,
  // Box2D makes its contacts only during the next step.
  void WakeNear(const b2AABB& bounds);
  // Wakes islands that a body which may move this step already has a solid contact with.
  void WakeReachable(b2World& world);
  // Sends to rest every set of bodies that qualifies. Called just before the step.
  void RestSettled(b2World& world);
  bool anyResting() const { return !m_Islands.empty(); }

 private:
  struct Island {
    std::vector<b2Body*> members;
    b2AABB reach;  // every member's shapes, with Box2D's margin and more
  };

  bool MayRest(b2Body& seed, std::vector<b2Body*>& members);
  void Rest(const std::vector<b2Body*>& members);
  void WakeIsland(int index);

  std::vector<Island> m_Islands;
  std::vector<b2Body*> m_Members;  // the set a search walks, kept to spare an allocation a step
  std::uint32_t m_Search = 0;
};

}  // namespace engine
