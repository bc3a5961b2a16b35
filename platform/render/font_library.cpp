/*
 * Opens font faces on demand and keeps them until the library is destroyed. The constructor starts
 * SDL2_ttf and checks that both font files exist, so a missing one is reported before a face is
 * asked for. Font() then works as a cache over TTF_OpenFont.
 */
#include "platform/render/font_library.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/render/render_error.h"

namespace engine {
namespace {

// Debian's fonts-dejavu-core installs here; LT_FONT_DIR points elsewhere for other systems.
std::string FontDirectory() {
  // An empty LT_FONT_DIR counts as unset.
  if (const char* dir = std::getenv("LT_FONT_DIR"); dir && *dir)
    return dir;
  return "/usr/share/fonts/truetype/dejavu";
}

}  // namespace

void FontLibrary::Closer::operator()(TTF_Font* font) const {
  TTF_CloseFont(font);
}

std::string FontLibrary::FontPath(bool bold) {
  return FontDirectory() + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

FontLibrary::FontLibrary() {
  if (!TTF_WasInit() && TTF_Init() != 0)
    throw RenderError(std::string("SDL2_ttf does not start: ") + TTF_GetError());
  for (bool bold : {false, true}) {
    if (!std::filesystem::exists(FontPath(bold)))
      throw RenderError("font not found: " + FontPath(bold) +
                        " (install fonts-dejavu-core, or set LT_FONT_DIR)");
  }
}

// The map owns the faces, so the pointers Font() returned are invalid from here on.
FontLibrary::~FontLibrary() {
  m_Fonts.clear();
}

TTF_Font* FontLibrary::Font(int pixelSize, bool bold, int outline) {
  // Clamped before the key is built, so sizes 2 and 4 share one entry.
  pixelSize = std::clamp(pixelSize, 4, 512);
  auto key = std::make_tuple(pixelSize, bold, outline);
  auto found = m_Fonts.find(key);
  if (found != m_Fonts.end())
    return found->second.get();
  TTF_Font* font = TTF_OpenFont(FontPath(bold).c_str(), pixelSize);
  if (!font)
    throw RenderError("font " + FontPath(bold) + " does not open: " + TTF_GetError());
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // The outline is a setting of the font object itself, so each width needs its own opened face.
  TTF_SetFontOutline(font, outline);
  m_Fonts.emplace(key, std::unique_ptr<TTF_Font, Closer>(font));
  return font;
}

}  // namespace engine
