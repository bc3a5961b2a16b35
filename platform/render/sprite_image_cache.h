#pragma once

#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "platform/render/interface_atlas.h"
#include "platform/render/sprite_artwork.h"

namespace engine {

class Sprite;

// Each sprite's artwork rasterised into the interface atlas once per pixel size. Sizes are
// rounded up to steps so that a picture that grows or shrinks smoothly (a pop, a fade in)
// does not rasterise anew every frame.
class SpriteImageCache {
 public:
  explicit SpriteImageCache(InterfaceAtlas& atlas) : m_Atlas(atlas) {}

  // The artwork of the sprite (read on first use); DataError when it does not load.
  const SpriteArtwork& Artwork(const Sprite& sprite);
  // The picture fitted into width x height pixels; empty when the atlas is full.
  std::optional<AtlasRegion> Find(const Sprite& sprite, float width, float height);

  // The step a size is rounded up to.
  static int QuantisedSize(float pixels);

 private:
  InterfaceAtlas& m_Atlas;
  int m_Generation = -1;
  std::map<const Sprite*, std::unique_ptr<SpriteArtwork>> m_Artwork;
  std::map<std::tuple<const Sprite*, int, int>, AtlasRegion> m_Images;
};

}  // namespace engine
