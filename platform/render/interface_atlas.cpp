/*
 * Packs images left to right on shelves in an RGBA buffer in main memory and records which rows
 * have changed. Add finds the room; Place copies the pixels, widens the dirty rows and works out
 * the texture coordinates. Clear makes regions handed out before it invalid, which the higher
 * generation signals.
 */
#include "platform/render/interface_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int kGutter = 2;

}  // namespace

InterfaceAtlas::InterfaceAtlas(int size) : m_Size(size) {
  Clear();
}

void InterfaceAtlas::Clear() {
  m_Pixels.assign(static_cast<std::size_t>(m_Size) * m_Size * 4, 0);
  m_ShelfX = m_ShelfY = m_ShelfHeight = 0;
  ++m_Generation;
  RgbaImage white{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255)};
  m_White = *Add(white);
  // Place has just narrowed the dirty rows to the white block, but the whole emptied texture must
  // be uploaded.
  m_DirtyTop = 0;
  m_DirtyBottom = m_Size;
}

std::optional<AtlasRegion> InterfaceAtlas::Add(const RgbaImage& image) {
  // A 100 x 30 image takes 104 x 34, so neighbours on a shelf stand four transparent pixels apart.
  int width = image.width + 2 * kGutter;
  int height = image.height + 2 * kGutter;
  if (image.empty() || width > m_Size || height > m_Size)
    return std::nullopt;
  if (m_ShelfX + width > m_Size) {
    // The rest of the old shelf is given up: later images go only on the new one.
    m_ShelfY += m_ShelfHeight;
    m_ShelfX = 0;
    m_ShelfHeight = 0;
  }
  if (m_ShelfY + height > m_Size)
    return std::nullopt;
  AtlasRegion region = Place(m_ShelfX + kGutter, m_ShelfY + kGutter, image);
  m_ShelfX += width;
  m_ShelfHeight = std::max(m_ShelfHeight, height);
  return region;
}

AtlasRegion InterfaceAtlas::Place(int x, int y, const RgbaImage& image) {
  for (int row = 0; row < image.height; ++row)
    std::memcpy(&m_Pixels[(static_cast<std::size_t>(y + row) * m_Size + x) * 4],
                &image.pixels[static_cast<std::size_t>(row) * image.width * 4], image.width * 4);
  if (m_DirtyTop >= m_DirtyBottom) {
    m_DirtyTop = y;
    m_DirtyBottom = y + image.height;
  } else {
    m_DirtyTop = std::min(m_DirtyTop, y);
    m_DirtyBottom = std::max(m_DirtyBottom, y + image.height);
  }
  float texel = 1.0f / static_cast<float>(m_Size);
  // Uploaded as stored, memory row r lies at t = r / size: the image's bottom row has the
  // larger t, so the span up to its top is negative.
  Rect uv{(x + 0.5f) * texel, (y + image.height - 0.5f) * texel, (image.width - 1.0f) * texel,
          -(image.height - 1.0f) * texel};
  return {x, y, image.width, image.height, uv};
}

void InterfaceAtlas::MarkUploaded() {
  m_DirtyTop = m_DirtyBottom = 0;
}

}  // namespace engine
