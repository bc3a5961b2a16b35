#pragma once

namespace engine {

class Scene;

// A per-scene system (the physics world, for one) that the frame loop steps with the scene.
class SceneService {
 public:
  virtual ~SceneService() = default;
  // After the per-physics-step hooks of every component.
  virtual void FixedStep(Scene& /*scene*/, float /*deltaTime*/) {}
};

}  // namespace engine
