#pragma once

#include <string>

#include "platform/math/vector2.h"
#include "platform/render/rgba_image.h"

namespace engine {

class DataReport;
class Sprite;

// The SVG picture of a sprite, read once and rasterised on demand at the size it is
// shown. Missing or unreadable artwork is a DataError naming the sprite's file and m_Svg.
class SpriteArtwork {
 public:
  explicit SpriteArtwork(const Sprite& sprite);

  // The size the picture was designed at, in its own units.
  Vector2 size() const { return m_Size; }
  // The picture scaled uniformly to fit width x height pixels (so one side may come out
  // shorter than asked), never smaller than one pixel.
  RgbaImage Rasterize(int width, int height) const;

  // Reads every loaded sprite's artwork once and reports what does not load, for the data
  // check; draws nothing and needs no display.
  static void CheckLoadedSprites(DataReport& report);

 private:
  std::string m_SpriteFile;
  std::string m_Bytes;
  Vector2 m_Size;
};

}  // namespace engine
