/*
 * Reads a rectangle of the back buffer into memory, turns it upright in an SDL surface and hands
 * that to WritePngFile. It needs the GL context current and the frame not yet swapped.
 */
#include "platform/render/screenshot.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <SDL.h>

#include "platform/render/gl.h"
#include "platform/render/png_file.h"
#include "platform/render/render_error.h"

namespace engine {

void SaveScreenshot(const std::string& path, PixelRect area) {
  const int width = area.width;
  const int height = area.height;
  if (width <= 0 || height <= 0)
    throw RenderError("cannot write screenshot " + path + ": the game view has no pixels");
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  // Rows arrive without padding, which the source offsets below rely on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(area.x, area.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // On a little-endian machine this format lies in memory as R, G, B, A, the order glReadPixels
  // delivers, so rows can be copied unchanged.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface)
    throw RenderError("cannot write screenshot " + path + ": " + SDL_GetError());
  // GL rows run bottom first, PNG rows top first; the picture is opaque.
  for (int row = 0; row < height; ++row) {
    auto* destination = static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch;
    // With a height of 3, row 0 takes GL row 2 and row 2 takes GL row 0. The surface may pad its
    // rows, so its side steps by pitch.
    const std::uint8_t* source = pixels.data() + static_cast<size_t>(height - 1 - row) * width * 4;
    std::memcpy(destination, source, static_cast<size_t>(width) * 4);
    for (int x = 0; x < width; ++x)
      destination[x * 4 + 3] = 255;
  }
  // The surface is a raw pointer, so it has to be freed on the throwing path too.
  try {
    WritePngFile(path, *surface);
  } catch (...) {
    SDL_FreeSurface(surface);
    throw;
  }
  SDL_FreeSurface(surface);
}

}  // namespace engine
