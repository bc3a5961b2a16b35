#pragma once

#include <vector>

#include "platform/render/game_viewport.h"
#include "platform/render/gl.h"
#include "platform/render/gl_shader.h"
#include "platform/render/interface_mesh.h"

namespace engine {

// The screen canvases drawn once into a picture of the view's size, then laid over each
// frame while they stay the same: in a fight they change on few frames, and a software
// rasteriser paid for every layer of every card each frame. Whether they are the same is
// judged on exactly what was drawn: the triangles, their batches, the atlas generation and the
// view, never on a guess.
class InterfacePicture {
 public:
  InterfacePicture();
  ~InterfacePicture();
  InterfacePicture(const InterfacePicture&) = delete;
  InterfacePicture& operator=(const InterfacePicture&) = delete;

  // Whether the picture holds the mesh's batches from firstBatch on, drawn into view.
  bool Holds(const InterfaceMesh& mesh, std::size_t firstBatch, int atlasGeneration,
             PixelRect view) const;
  // Draws into the picture from now on, made the view's size and cleared to transparent;
  // viewport and scissor are set to it, from 0, 0.
  void BeginDrawing(PixelRect view);
  // Back to the window's framebuffer; remembers what was drawn and where it can show.
  void EndDrawing(const InterfaceMesh& mesh, std::size_t firstBatch, int atlasGeneration,
                  PixelRect view);
  // Lays the picture over the view where something was drawn, with blending set by the
  // caller (premultiplied over). False when nothing was drawn, so nothing is laid.
  bool DrawOver(PixelRect view);

 private:
  ShaderProgram m_Shader;
  GLuint m_Framebuffer = 0;
  GLuint m_Colour = 0;
  GLuint m_VertexArray = 0;
  GLuint m_VertexBuffer = 0;
  int m_Width = 0;
  int m_Height = 0;
  int m_CoverVertices = 0;
  // What the picture holds; m_Drawn false until the first drawing.
  bool m_Drawn = false;
  std::vector<InterfaceVertex> m_Vertices;
  std::vector<InterfaceBatch> m_Batches;
  int m_AtlasGeneration = 0;
  PixelRect m_View;
  int m_ScreenWidth = 0;
  int m_ScreenHeight = 0;
};

}  // namespace engine
