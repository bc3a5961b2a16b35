#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/rgba_image.h"
#include "platform/ui/rect.h"

namespace engine {

// A place in the atlas: pixel rectangle (origin top-left, as stored) and its texture
// coordinates: uv.x, uv.y at the picture's bottom-left, uv.width, uv.height the signed spans
// to its top-right, inset by half a texel so that linear filtering never reads a neighbour.
struct AtlasRegion {
  int x = 0, y = 0, width = 0, height = 0;
  Rect uv;
};

// One texture for the whole interface, so that pictures and text of every screen draw in a
// handful of calls. Images are packed on shelves with a transparent gutter. When it is full
// it starts over empty and bumps its generation: the caches that filled it then fill it
// again with what is still shown.
class InterfaceAtlas {
 public:
  explicit InterfaceAtlas(int size = 2048);

  // Empty when the image does not fit in what is left (or at all).
  std::optional<AtlasRegion> Add(const RgbaImage& image);
  void Clear();

  int size() const { return m_Size; }
  int generation() const { return m_Generation; }
  const std::vector<std::uint8_t>& pixels() const { return m_Pixels; }
  // Rows changed since the last MarkUploaded, top row first; empty range when none.
  int dirtyTop() const { return m_DirtyTop; }
  int dirtyBottom() const { return m_DirtyBottom; }
  void MarkUploaded();

  // The white texel in the corner, for plain colour fills.
  Rect whiteUv() const { return m_White.uv; }

 private:
  AtlasRegion Place(int x, int y, const RgbaImage& image);

  int m_Size;
  std::vector<std::uint8_t> m_Pixels;
  int m_ShelfX = 0, m_ShelfY = 0, m_ShelfHeight = 0;
  int m_DirtyTop = 0, m_DirtyBottom = 0;
  int m_Generation = 0;
  AtlasRegion m_White;
};

}  // namespace engine
