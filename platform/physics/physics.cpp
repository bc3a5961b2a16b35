#include "platform/physics/physics.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"

namespace engine {
namespace {

// Distance from a point to the collider's core (a point for a sphere, a vertical segment
// for a capsule), less the collider's radius.
float DistanceToSurface(const Collider& collider, const Vector3& point) {
  Vector3 center = collider.worldCenter();
  float radius = collider.worldRadius();
  Vector2 extent = collider.verticalExtent();
  float coreLow = Mathf::Min(center.y, extent.x + radius);
  float coreHigh = Mathf::Max(center.y, extent.y - radius);
  Vector3 closest{center.x, Mathf::Clamp(point.y, coreLow, coreHigh), center.z};
  return Vector3::Distance(point, closest) - radius;
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  std::vector<Collider*> found;
  Scene* scene = SceneManager::GetActiveScene();
  if (!scene)
    return found;
  for (Collider* collider : scene->FindObjectsOfType<Collider>()) {
    int layer = collider->gameObject()->layer();
    if ((layerMask & (1 << layer)) == 0)
      continue;
    if (DistanceToSurface(*collider, center) <= radius)
      found.push_back(collider);
  }
  return found;
}

}  // namespace engine
