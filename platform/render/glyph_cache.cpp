#include "platform/render/glyph_cache.h"

#include <SDL2/SDL_ttf.h>

#include <memory>

#include "platform/render/font_library.h"

namespace engine {
namespace {

// Alpha from the rendered coverage, colour white and premultiplied.
RgbaImage Coverage(SDL_Surface& rendered) {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_ConvertSurfaceFormat(&rendered, SDL_PIXELFORMAT_ABGR8888, 0), &SDL_FreeSurface);
  RgbaImage image{surface->w, surface->h, std::vector<std::uint8_t>(surface->w * surface->h * 4)};
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      std::uint8_t alpha = row[x * 4 + 3];
      std::uint8_t* out = &image.pixels[(y * surface->w + x) * 4];
      out[0] = out[1] = out[2] = out[3] = alpha;
    }
  }
  return image;
}

bool HasInk(const RgbaImage& image) {
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
    if (image.pixels[i])
      return true;
  }
  return false;
}

}  // namespace

std::optional<GlyphImage> GlyphCache::Find(char32_t codepoint, int pixelSize, bool bold,
                                           int outline) {
  if (m_Generation != m_Atlas.generation()) {
    m_Glyphs.clear();
    m_Generation = m_Atlas.generation();
  }
  auto key = std::make_tuple(codepoint, pixelSize, bold, outline);
  if (auto found = m_Glyphs.find(key); found != m_Glyphs.end())
    return found->second;
  TTF_Font* font = m_Fonts.Font(pixelSize, bold, outline);
  std::optional<GlyphImage> glyph;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (rendered) {
    RgbaImage image = Coverage(*rendered);
    SDL_FreeSurface(rendered);
    if (!HasInk(image)) {
      m_Glyphs.emplace(key, std::nullopt);
      return std::nullopt;
    }
    if (auto region = m_Atlas.Add(image)) {
      // The rendered cell's top row lies at the plain face's ascent plus the outline; an
      // outlined face reports its ascent grown by the outline twice.
      float top = static_cast<float>(TTF_FontAscent(font) - outline);
      glyph = GlyphImage{*region,
                         {static_cast<float>(-outline), top - static_cast<float>(image.height)}};
    } else {
      return std::nullopt;  // the atlas is full: try again after it starts over
    }
  }
  m_Glyphs.emplace(key, glyph);
  return glyph;
}

}  // namespace engine
