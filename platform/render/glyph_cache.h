#pragma once

#include <map>
#include <optional>
#include <tuple>

#include "platform/math/vector2.h"
#include "platform/render/interface_atlas.h"

namespace engine {

class FontLibrary;

// A glyph in the atlas, white on transparent (tinted when drawn): where its picture's
// bottom-left corner lies relative to the pen, in pixels with y up, and its size.
struct GlyphImage {
  AtlasRegion region;
  Vector2 offset;
};

// Renders each glyph once per size, weight and outline width into the interface atlas.
class GlyphCache {
 public:
  GlyphCache(FontLibrary& fonts, InterfaceAtlas& atlas) : m_Fonts(fonts), m_Atlas(atlas) {}

  // Empty for a glyph with no ink (a space) or one that cannot be placed this frame.
  std::optional<GlyphImage> Find(char32_t codepoint, int pixelSize, bool bold, int outline);

 private:
  FontLibrary& m_Fonts;
  InterfaceAtlas& m_Atlas;
  int m_Generation = -1;
  std::map<std::tuple<char32_t, int, bool, int>, std::optional<GlyphImage>> m_Glyphs;
};

}  // namespace engine
