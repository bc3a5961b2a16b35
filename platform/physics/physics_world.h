#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/scene_service.h"

class b2World;

namespace engine {

class Collider;
class Rigidbody;

// The scene's physics: a Box2D world in the x–z plane (Box2D x = world x, Box2D y = world z).
// Each physics step (after every FixedUpdate hook) it
//   1. brings Box2D up to date: new and removed bodies and shapes, switched-off colliders,
//      layer changes, transforms moved by game code, velocities set by game code;
//   2. steps Box2D;
//   3. writes x and z back to the transforms (y stays the transform's, plus velocity.y × dt);
//   4. reports trigger contacts that began in all three axes.
// Layers that Layers::Collide says ignore each other never meet.
class PhysicsWorld : public SceneService {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(Scene& scene, float deltaTime) override;

  // Components report their creation and teardown; Box2D objects follow at the next step.
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);

  // Colliders currently in contact with `collider` in all three axes (trigger pairs only).
  std::vector<Collider*> TriggerContactsOf(const Collider& collider) const;
  int bodyCount() const;
  // Whether Box2D skips the body's steps until something can reach it (see RestingIslands).
  bool IsResting(const Rigidbody& body) const;
  // The Box2D world underneath, read by the benchmark that steps Box2D alone on the same bodies.
  const b2World& box2d() const;
  // Wall time spent inside Box2D's own step, summed over every world of the process, so that
  // a benchmark can tell bare physics apart from the game's work around it.
  static std::chrono::steady_clock::duration stepTime() { return s_StepTime; }

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
  inline static std::chrono::steady_clock::duration s_StepTime{};
};

}  // namespace engine
