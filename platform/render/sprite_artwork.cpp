/*
 * Loads a sprite's SVG text, learns its natural size and rasterises it at requested sizes. The
 * constructor reads and checks the file once and keeps the bytes, and Rasterize draws from them
 * again on each call. Load turns the bytes into a surface of known pixel layout, and Premultiplied
 * turns that into an RgbaImage. CheckLoadedSprites runs the same constructor over the loaded
 * sprites and collects the errors it throws.
 */
#include "platform/render/sprite_artwork.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <memory>

#include "platform/assets/asset_database.h"
#include "platform/assets/data_error.h"
#include "platform/assets/data_file.h"
#include "platform/assets/data_report.h"
#include "platform/render/svg_declared_size.h"
#include "platform/render/svg_problem.h"
#include "platform/ui/sprite.h"

namespace engine {
namespace {

// Upper limit for either side of a raster; 4096 x 4096 at 4 bytes a pixel is already 64 MiB.
constexpr int kLargestSide = 4096;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Width and height of 0 ask SDL_image for the picture's natural size. The result is null when
// either loading or conversion fails, so callers must test it.
Surface Load(const std::string& bytes, int width, int height) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Surface loaded(IMG_LoadSizedSVG_RW(source, width, height));
  // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the load
  // worked.
  SDL_RWclose(source);
  if (!loaded)
    return nullptr;
  // On a little-endian machine this format gives the bytes R, G, B, A that RgbaImage expects.
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
}

RgbaImage Premultiplied(SDL_Surface& surface) {
  RgbaImage image{surface.w, surface.h, std::vector<std::uint8_t>(surface.w * surface.h * 4)};
  SDL_LockSurface(&surface);
  for (int y = 0; y < surface.h; ++y) {
    // Surface rows may be padded, so reading steps by pitch while the output is packed tightly.
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    std::uint8_t* out = &image.pixels[y * surface.w * 4];
    for (int x = 0; x < surface.w * 4; x += 4) {
      int alpha = row[x + 3];
      // Adding 127 rounds to the nearest value: colour 100 with alpha 130 gives 13127 / 255 = 51,
      // where plain division would give 50. Alpha 255 keeps a colour as it is and alpha 0 makes it
      // 0.
      for (int c = 0; c < 3; ++c)
        out[x + c] = static_cast<std::uint8_t>((row[x + c] * alpha + 127) / 255);
      out[x + 3] = static_cast<std::uint8_t>(alpha);
    }
  }
  SDL_UnlockSurface(&surface);
  return image;
}

}  // namespace

SpriteArtwork::SpriteArtwork(const Sprite& sprite) : m_SpriteFile(sprite.path()) {
  if (sprite.m_Svg.empty())
    throw DataError(m_SpriteFile, "/m_Svg", "expected the path of an SVG file in the data folder");
  DataFileRead file = ReadDataFile(AssetDatabase::Root() / sprite.m_Svg, AssetDatabase::Root());
  const std::string artwork = "artwork \"" + sprite.m_Svg + "\"";
  if (file.missing)
    throw DataError(m_SpriteFile, "/m_Svg",
                    artwork + " not found in " + AssetDatabase::Root().string());
  if (!file.bytes)
    throw DataError(m_SpriteFile, "/m_Svg", artwork + ": " + file.problem);
  m_Bytes = std::move(*file.bytes);
  // The error is built only when thrown, so IMG_GetError is read right after the failed load.
  const auto notAPicture = [&] {
    return DataError(m_SpriteFile, "/m_Svg",
                     "\"" + sprite.m_Svg + "\" does not load as an SVG picture: " + IMG_GetError());
  };
  // This check comes before any rasterising, so the reader gets the specific problem instead of a
  // general load failure.
  if (const std::optional<std::string> problem = SvgElementProblem(m_Bytes))
    throw DataError(m_SpriteFile, "/m_Svg", "\"" + sprite.m_Svg + "\" " + *problem);
  // Drawing every picture at its full size only to learn the size made most of the start's
  // work: a size stated in pixels is taken as it stands, and the picture is drawn at one pixel
  // to see that it loads.
  if (const std::optional<Vector2> declared = SvgDeclaredSize(m_Bytes)) {
    if (!Load(m_Bytes, 1, 1))
      throw notAPicture();
    m_Size = *declared;
    return;
  }
  Surface natural = Load(m_Bytes, 0, 0);
  // Without a usable declared size, the natural raster has to supply it, so an empty one is as bad
  // as none.
  if (!natural || natural->w <= 0 || natural->h <= 0)
    throw notAPicture();
  m_Size = {static_cast<float>(natural->w), static_cast<float>(natural->h)};
}

RgbaImage SpriteArtwork::Rasterize(int width, int height) const {
  // A side of 0 or less becomes 1, and 5000 becomes 4096.
  width = std::clamp(width, 1, kLargestSide);
  height = std::clamp(height, 1, kLargestSide);
  Surface surface = Load(m_Bytes, width, height);
  if (!surface)
    throw DataError(m_SpriteFile, "/m_Svg",
                    std::string("artwork does not rasterise: ") + IMG_GetError());
  return Premultiplied(*surface);
}

void SpriteArtwork::CheckLoadedSprites(DataReport& report) {
  for (const Sprite* sprite : AssetDatabase::LoadedAssets<Sprite>()) {
    const RectOffset& border = sprite->m_Border;
    // A negative border is reported without skipping the sprite, so its artwork is still checked.
    if (border.m_Left < 0 || border.m_Right < 0 || border.m_Top < 0 || border.m_Bottom < 0)
      report.Add(sprite->path(), "/m_Border", "expected borders of 0 or more");
    // The constructor would throw on an empty m_Svg; here such a sprite is passed over without a
    // report.
    if (sprite->m_Svg.empty())
      continue;
    try {
      SpriteArtwork artwork(*sprite);
      // Borders may fill the artwork exactly: 10 and 10 fit a width of 20, 10 and 11 do not.
      if (border.m_Left + border.m_Right > artwork.size().x ||
          border.m_Top + border.m_Bottom > artwork.size().y)
        report.Add(sprite->path(), "/m_Border", "expected borders that fit inside the artwork");
    } catch (const DataError& error) {
      // Catching inside the loop lets the remaining sprites be checked after one fails.
      report.Add(error.file(), error.pointer(), error.problem());
    }
  }
}

}  // namespace engine
