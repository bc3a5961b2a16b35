#pragma once

#include <array>
#include <memory>

#include "platform/render/gl.h"

#include "platform/render/font_library.h"
#include "platform/render/gl_shader.h"
#include "platform/render/interface_atlas.h"
#include "platform/render/interface_mesh.h"
#include "platform/render/interface_picture.h"
#include "platform/render/render_pass.h"

namespace engine {

// Draws the interface over the world: life bars, then the screen canvases, in the walk
// order the event system hits by. The whole interface is one atlas texture, so a frame
// costs one draw call per batch, and a batch ends only where the clip rectangle or the depth
// testing changes in drawing order (the life bars share one; the canvases follow in more).
class InterfacePass final : public RenderPass {
 public:
  InterfacePass();
  ~InterfacePass() override;
  InterfacePass(const InterfacePass&) = delete;
  InterfacePass& operator=(const InterfacePass&) = delete;

  const char* name() const override { return "interface"; }
  // Builds the triangles, uploads them and redraws the screen canvases' picture if they
  // changed; Draw then lays bars and picture over the view.
  void Prepare(RenderContext& context) override;
  void Draw(RenderContext& context) override;

 private:
  void UploadAtlas();
  // Premultiplied "over", depth read but never written.
  static void SetBlending();
  // The program for a batch: radial fills and the world's depth texture only where needed.
  ShaderProgram& ShaderFor(const InterfaceBatch& batch, bool worldDepthTexture);
  // Draws one batch with its program and clip; origin is where the game view starts in the
  // framebuffer drawn into.
  void DrawBatch(const InterfaceBatch& batch, const RenderContext& context, int originX,
                 int originY);

  FontLibrary m_Fonts;
  InterfaceAtlas m_Atlas;
  InterfaceMesh m_Mesh;
  InterfacePicture m_ScreenPicture;
  std::array<ShaderProgram, 4> m_Shaders;  // by radial fill (1) and world depth (2)
  GLuint m_Texture = 0;
  GLuint m_VertexArray = 0;
  GLuint m_VertexBuffer = 0;
  bool m_Ready = false;  // Prepare built something to draw
  std::size_t m_FirstScreenBatch = 0;
};

}  // namespace engine
