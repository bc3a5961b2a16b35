#pragma once

#include "platform/render/game_viewport.h"
#include "platform/render/gl.h"
#include "platform/render/gl_shader.h"

namespace engine {

// An off-screen colour and depth picture the world is drawn into at a lower resolution, then
// laid over the game view scaled up, colour only and smoothed. The depth stays in its texture:
// life bars drawn after it test against that, so they still hide behind what stands in front
// of them. Writing depth per pixel of the whole view cost more than the rest of the copy.
class WorldRenderTarget {
 public:
  // Compiles the shader that scales the picture up (throws RenderError when it fails).
  WorldRenderTarget();
  ~WorldRenderTarget();
  WorldRenderTarget(const WorldRenderTarget&) = delete;
  WorldRenderTarget& operator=(const WorldRenderTarget&) = delete;

  // Draws into the target from now on, made width x height pixels when it is not that size
  // yet. Returns the rectangle to draw in (viewport and scissor set to it).
  PixelRect Bind(int width, int height);
  // Back to the window's framebuffer: lays the target's colour over `view` (viewport and
  // scissor set to it); the window's depth buffer is left as it was.
  void DrawOver(PixelRect view);
  // The world's depth as last drawn, the size of the target, sampled nearest.
  GLuint depthTexture() const { return m_Depth; }

 private:
  void Resize(int width, int height);

  ShaderProgram m_Upscale;
  GLuint m_Framebuffer = 0;
  GLuint m_Colour = 0;
  GLuint m_Depth = 0;
  GLuint m_EmptyVertexArray = 0;  // the quad is made in the shader; core GL wants one bound
  int m_Width = 0;
  int m_Height = 0;
};

}  // namespace engine
