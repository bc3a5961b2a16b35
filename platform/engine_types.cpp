/*
 * Fills the caller's registry with the engine's built-in types, pairing each C++ class with a
 * string name. Component classes go in through AddComponent, and Material and Sprite through
 * AddAsset. The function holds no state and returns nothing, so its whole effect is on the
 * registry passed in.
 */
#include "platform/engine_types.h"

#include "platform/anim/animator.h"
#include "platform/camera/camera.h"
#include "platform/core/transform.h"
#include "platform/fx/particle_system.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/path/bezier_path_component.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_clip.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace engine {

// Each name is a literal, independent of the class identifier: renaming a class leaves its
// registered name as it was. A type added to the engine needs its own line here as well as its
// header above, since nothing in this function discovers types by itself.
void RegisterEngineTypes(TypeRegistry& registry) {
  registry.AddComponent<Transform>("Transform");
  registry.AddComponent<Rigidbody>("Rigidbody");
  registry.AddComponent<Collider>("Collider");
  registry.AddComponent<Animator>("Animator");
  registry.AddComponent<Camera>("Camera");
  registry.AddComponent<ParticleSystem>("ParticleSystem");
  registry.AddComponent<RectTransform>("RectTransform");
  registry.AddComponent<Canvas>("Canvas");
  registry.AddComponent<CanvasGroup>("CanvasGroup");
  registry.AddComponent<Image>("Image");
  registry.AddComponent<Text>("Text");
  registry.AddComponent<Button>("Button");
  registry.AddComponent<RectClip>("RectClip");
  registry.AddComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registry.AddComponent<EventSystem>("EventSystem");
  registry.AddComponent<MeshFilter>("MeshFilter");
  registry.AddComponent<MeshRenderer>("MeshRenderer");
  registry.AddComponent<BezierPathComponent>("BezierPathComponent");
  registry.AddAsset<Material>("Material");
  registry.AddAsset<Sprite>("Sprite");
}

}  // namespace engine
