#pragma once

namespace engine {

class Graphic;
class GameObject;

// One element under a screen point. Valid for the call that produced it.
struct RaycastResult {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  int sortingOrder = 0;  // of its root canvas
  int drawIndex = 0;     // drawing position, depth first; higher is drawn later
};

}  // namespace engine
