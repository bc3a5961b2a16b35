#pragma once

#include <cstdint>
#include <string>

#include "platform/render/gl.h"

namespace engine {

// A 2D RGBA texture with linear filtering and clamped edges.
class Texture {
 public:
  Texture() = default;
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  Texture(Texture&& other) noexcept { *this = std::move(other); }
  Texture& operator=(Texture&& other) noexcept;

  // Uploads width x height RGBA pixels, 8 bits each, rows top first (as images are stored).
  void Upload(int width, int height, const std::uint8_t* rgba);
  void Bind(int unit = 0) const;

  GLuint id() const { return m_Texture; }
  int width() const { return m_Width; }
  int height() const { return m_Height; }

 private:
  GLuint m_Texture = 0;
  int m_Width = 0;
  int m_Height = 0;
};

// Gives the bound 2D texture this filter both ways and edges that clamp.
void SetFilterAndClamp(GLint filter);

// Reads an image file (PNG, SVG, ... through SDL2_image) into a texture; throws RenderError
// naming the file when it is missing or unreadable.
Texture LoadTextureFile(const std::string& path);

}  // namespace engine
