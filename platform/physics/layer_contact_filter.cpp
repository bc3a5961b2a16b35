/*
 * Stores a collider's layer in its fixture's group index and answers Box2D's contact question by
 * looking the pair up in the layer table.
 */
#include "platform/physics/layer_contact_filter.h"

#include "platform/physics/layers.h"

namespace engine {

bool LayerContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  return Layers::Collide(LayerOf(*fixtureA), LayerOf(*fixtureB));
}

void LayerContactFilter::SetLayer(b2Fixture& fixture, int layer) {
  // Changing a copy of the current filter keeps its category and mask bits.
  b2Filter filter = fixture.GetFilterData();
  filter.groupIndex = static_cast<int16>(layer);
  fixture.SetFilterData(filter);  // refilters existing contacts
}

int LayerContactFilter::LayerOf(const b2Fixture& fixture) {
  return fixture.GetFilterData().groupIndex;
}

}  // namespace engine
