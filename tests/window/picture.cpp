/*
 * Loads an image file through SDL into packed bytes, four to a pixel, and answers colour probes
 * from them; a file that cannot be read leaves an empty picture of size 0.
 */
#include "window/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace testsupport {

Picture Picture::Load(const std::string& path) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded)
    return picture;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  picture.width = rgba->w;
  picture.height = rgba->h;
  picture.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  // SDL may pad its rows, so the pitch can exceed four bytes per pixel and each row is copied by
  // itself.
  for (int row = 0; row < rgba->h; ++row)
    std::memcpy(picture.rgba.data() + static_cast<size_t>(row) * rgba->w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return picture;
}

Picture::Rgb Picture::At(int x, int y) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const std::uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

Picture::Rgb Picture::AtScreen(float x, float y) const {
  // Turns y upside down: at a height of 960, 0.5 falls in row 959.
  return At(static_cast<int>(std::floor(x)), height - 1 - static_cast<int>(std::floor(y)));
}

}  // namespace testsupport
