/*
 * Finds or makes the atlas region for a sprite at a rounded pixel size. Find looks in m_Images
 * first; on a miss it rasterises the sprite's artwork and adds the result to the atlas. Regions
 * last for one atlas generation, while the loaded artwork is kept across them.
 */
#include "platform/render/sprite_image_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace engine {

int SpriteImageCache::QuantisedSize(float pixels) {
  int size = std::max(1, Mathf::CeilToInt(pixels));
  // Exact below 16 pixels, then steps of about a twelfth of the size.
  if (size <= 16)
    return size;
  // For 100, log2 rounds down to 6, so the step is 1 << 3 = 8 and the size becomes 104. For 17 the
  // step is 2, giving 18.
  int step = 1 << std::max(0, static_cast<int>(std::log2(static_cast<float>(size))) - 3);
  return (size + step - 1) / step * step;
}

const SpriteArtwork& SpriteImageCache::Artwork(const Sprite& sprite) {
  std::unique_ptr<SpriteArtwork>& slot = m_Artwork[&sprite];
  // If the constructor throws, the slot stays null and the next call tries to load again.
  if (!slot)
    slot = std::make_unique<SpriteArtwork>(sprite);
  return *slot;
}

std::optional<AtlasRegion> SpriteImageCache::Find(const Sprite& sprite, float width, float height) {
  // A new generation makes the stored regions invalid, so they must go before the lookup.
  if (m_Generation != m_Atlas.generation()) {
    m_Images.clear();
    m_Generation = m_Atlas.generation();
  }
  auto key = std::make_tuple(&sprite, QuantisedSize(width), QuantisedSize(height));
  if (auto found = m_Images.find(key); found != m_Images.end())
    return found->second;
  std::optional<AtlasRegion> region =
      m_Atlas.Add(Artwork(sprite).Rasterize(std::get<1>(key), std::get<2>(key)));
  // A failed Add is not remembered, so a later call tries again.
  if (region)
    m_Images.emplace(key, *region);
  return region;
}

}  // namespace engine
