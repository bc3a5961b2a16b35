/*
 * Draws the world into an off-screen colour and depth texture, then stretches the colour over the
 * window. A frame calls Bind, draws the world, then calls DrawOver. Bind reallocates both textures
 * through Resize only when the size asked for differs from the last one that worked, so a steady
 * size costs no allocation.
 */
#include "platform/render/world_render_target.h"

#include <string>

#include "platform/render/gl_texture.h"
#include "platform/render/render_error.h"

namespace engine {
namespace {

// Gives the texture no storage yet; it stays bound because filter settings apply to the bound
// texture.
GLuint NewTexture(GLint filter) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  SetFilterAndClamp(filter);
  return texture;
}

}  // namespace

WorldRenderTarget::WorldRenderTarget() : m_Upscale("upscale") {
  glGenFramebuffers(1, &m_Framebuffer);
  // Depth textures cannot be filtered in WebGL 2; a depth between two texels means nothing.
  m_Colour = NewTexture(GL_LINEAR);
  m_Depth = NewTexture(GL_NEAREST);
  glGenVertexArrays(1, &m_EmptyVertexArray);
  // A uniform is set on the program in use, so Use comes first; 0 matches the GL_TEXTURE0 unit
  // DrawOver binds to.
  m_Upscale.Use();
  glUniform1i(m_Upscale.Uniform("uColour"), 0);
}

WorldRenderTarget::~WorldRenderTarget() {
  glDeleteFramebuffers(1, &m_Framebuffer);
  const GLuint textures[] = {m_Colour, m_Depth};
  glDeleteTextures(2, textures);
  glDeleteVertexArrays(1, &m_EmptyVertexArray);
}

void WorldRenderTarget::Resize(int width, int height) {
  glBindTexture(GL_TEXTURE_2D, m_Colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, m_Depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Colour, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_Depth, 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw RenderError("the world's " + std::to_string(width) + " x " + std::to_string(height) +
                      " picture cannot be drawn into (framebuffer status " +
                      std::to_string(status) + ")");
  // Stored only after the completeness check, so asking again for a size that threw retries it.
  m_Width = width;
  m_Height = height;
}

PixelRect WorldRenderTarget::Bind(int width, int height) {
  if (width != m_Width || height != m_Height)
    Resize(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
  glViewport(0, 0, width, height);
  glScissor(0, 0, width, height);
  return {0, 0, width, height};
}

// With the depth test off GL writes no depth either, which keeps the window's depth intact. The
// three states stay off on return.
void WorldRenderTarget::DrawOver(PixelRect view) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(view.x, view.y, view.width, view.height);
  glScissor(view.x, view.y, view.width, view.height);
  // Every pixel's colour is replaced.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  m_Upscale.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_Colour);
  glBindVertexArray(m_EmptyVertexArray);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
}

}  // namespace engine
