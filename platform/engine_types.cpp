#include "platform/engine_types.h"

#include "platform/anim/animator.h"
#include "platform/camera/camera.h"
#include "platform/core/transform.h"
#include "platform/fx/particle_system.h"
#include "platform/mesh/material.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/sprite.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
  registry.AddComponent<Transform>("Transform");
  registry.AddComponent<Rigidbody>("Rigidbody");
  registry.AddComponent<Collider>("Collider");
  registry.AddComponent<Animator>("Animator");
  registry.AddComponent<Camera>("Camera");
  registry.AddComponent<ParticleSystem>("ParticleSystem");
  registry.AddAsset<Material>("Material");
  registry.AddAsset<Sprite>("Sprite");
}

}  // namespace engine
