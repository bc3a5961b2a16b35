/*
 * Owns a GL texture, fills it with RGBA pixels and decodes image files to that format through
 * SDL2_image. The GL name is made at the first Upload and reused by later ones, and a move hands
 * it to the new owner.
 */
#include "platform/render/gl_texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/render_error.h"

namespace engine {

Texture::~Texture() {
  if (m_Texture)
    glDeleteTextures(1, &m_Texture);
}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    if (m_Texture)
      glDeleteTextures(1, &m_Texture);
    m_Texture = other.m_Texture;
    m_Width = other.m_Width;
    m_Height = other.m_Height;
    // Without this, the source's destructor would delete the texture just handed over.
    other.m_Texture = 0;
  }
  return *this;
}

void Texture::Upload(int width, int height, const std::uint8_t* rgba) {
  if (!m_Texture)
    glGenTextures(1, &m_Texture);
  m_Width = width;
  m_Height = height;
  glBindTexture(GL_TEXTURE_2D, m_Texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // GL's default minifying filter needs mipmaps, which are not made here; with it the texture
  // would be incomplete and could not be sampled properly.
  SetFilterAndClamp(GL_LINEAR);
}

void SetFilterAndClamp(GLint filter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Leaves this unit active, so later texture calls act on it.
void Texture::Bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, m_Texture);
}

Texture LoadTextureFile(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded)
    throw RenderError("cannot load texture " + path + ": " + IMG_GetError());
  // ABGR8888 names the packed 32-bit value; on little-endian machines its bytes lie as R, G, B, A,
  // the order Upload expects.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba)
    throw RenderError("cannot convert texture " + path + ": " + SDL_GetError());
  Texture texture;
  SDL_LockSurface(rgba);
  if (rgba->pitch == rgba->w * 4) {
    texture.Upload(rgba->w, rgba->h, static_cast<const std::uint8_t*>(rgba->pixels));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace engine
