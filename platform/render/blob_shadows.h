#pragma once

#include <optional>

#include "platform/render/world_bounds.h"

namespace engine {

// A soft dark disc on the ground under something: the world's only shadows.
struct BlobShadow {
  float center[4];  // x, y, z and the radius
  float strength;
};

// Which props cast a blob shadow: they stand up from the ground, are wider than a speck
// (blooms, eyes of statues cast nothing worth their pixels) but narrower than ground, and
// stand near enough to it. The shadow fades as the prop rises towards kMaxLift.
struct PropShadowRule {
  static constexpr float kMinHeight = 0.15f;
  static constexpr float kMinExtent = 0.4f;
  static constexpr float kMaxExtent = 6.0f;
  static constexpr float kMaxLift = 3.5f;
};

// The shadow of an opaque prop with these world bounds, if it casts one.
std::optional<BlobShadow> PropShadow(const WorldBounds& bounds);
// The one shadow of a figure (an animated object) over the bounds of all its parts; none for
// a figure lying flat.
std::optional<BlobShadow> FigureShadow(const WorldBounds& bounds);

}  // namespace engine
