#pragma once

#include <vector>

#include "platform/core/branch_components.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/mesh/mesh_renderer.h"

namespace game {

// A short change in how objects are drawn, made of a shape over time and a way to show an
// amount on one object. It touches only what the renderer reads for drawing, so the game
// plays the same with it as without it.
class DrawKick {
 public:
  // The amount at a fraction of the kick's time, 0 to 1; at 1 it must give the rest value.
  using Shape = float (*)(float fraction);
  // The renderers of the object's branch, kept between frames while the kick lasts.
  using Renderers = engine::BranchComponents<engine::MeshRenderer>;
  using Show = void (*)(engine::GameObject& object, Renderers& renderers, float amount);

  DrawKick(float seconds, Shape shape, Show show, bool restartsWhenKickedAgain)
      : m_Seconds(seconds), m_Shape(shape), m_Show(show), m_Restarts(restartsWhenKickedAgain) {}

  void Kick(engine::GameObject* object);
  // Moves every kick on by real seconds and shows its amount; finished kicks show the rest
  // value once and are dropped.
  void Advance(float seconds);
  bool IsKicking(const engine::GameObject* object) const;

 private:
  struct Kicked {
    engine::Ref<engine::GameObject> object;
    float fraction;
    Renderers renderers;
  };

  float m_Seconds;
  Shape m_Shape;
  Show m_Show;
  bool m_Restarts;
  std::vector<Kicked> m_Kicked;
};

}  // namespace game
