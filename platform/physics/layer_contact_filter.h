#pragma once

#include <box2d/box2d.h>

namespace engine {

// Box2D asks this before two shapes may touch: the layer table decides. A fixture's filter
// data carries its collider's layer (in groupIndex, which nothing else reads since this
// filter replaces Box2D's own rule).
class LayerContactFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

  static void SetLayer(b2Fixture& fixture, int layer);
  static int LayerOf(const b2Fixture& fixture);
};

}  // namespace engine
