/*
 * Draws the interface in two steps that share the vertex array, the atlas texture and the batch
 * list. Prepare rebuilds the mesh, uploads the changed atlas rows and the vertices, counts the
 * leading life-bar batches and redraws the screen canvases into a picture of their own when the
 * held one no longer matches. Draw puts the life bars straight onto the view and lays the picture
 * over them. Prepare must run first, as Draw relies on its batches and returns at once when it
 * found nothing to show.
 */
#include "platform/render/interface_pass.h"

#include <cmath>
#include <cstddef>

#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/render/gl_texture.h"

namespace engine {
namespace {

// Reads consecutive floats from a byte offset, so the member order of InterfaceVertex matters: x,
// y and depth go in as one attribute. The bound vertex array also records the current
// GL_ARRAY_BUFFER, so drawing needs only the array bound.
void Attribute(GLuint index, int floats, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, floats, GL_FLOAT, GL_FALSE, sizeof(InterfaceVertex),
                        reinterpret_cast<const void*>(offset));
}

}  // namespace

InterfacePass::InterfacePass()
    : m_Mesh(m_Fonts, m_Atlas),
      m_Shaders{ShaderProgram("interface"), ShaderProgram("interface", {"RADIAL_FILL"}),
                ShaderProgram("interface", {"WORLD_DEPTH"}),
                ShaderProgram("interface", {"RADIAL_FILL", "WORLD_DEPTH"})} {
  glGenTextures(1, &m_Texture);
  glBindTexture(GL_TEXTURE_2D, m_Texture);
  SetFilterAndClamp(GL_LINEAR);
  // Only reserves storage. A new atlas has all its rows marked dirty, so the first UploadAtlas
  // fills the texture.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_Atlas.size(), m_Atlas.size(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glGenVertexArrays(1, &m_VertexArray);
  glGenBuffers(1, &m_VertexBuffer);
  glBindVertexArray(m_VertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
  Attribute(0, 3, offsetof(InterfaceVertex, x));
  Attribute(1, 2, offsetof(InterfaceVertex, u));
  Attribute(2, 4, offsetof(InterfaceVertex, r));
  Attribute(3, 2, offsetof(InterfaceVertex, localX));
  Attribute(4, 2, offsetof(InterfaceVertex, fillMethod));
  Attribute(5, 1, offsetof(InterfaceVertex, grey));
  glBindVertexArray(0);
}

InterfacePass::~InterfacePass() {
  glDeleteBuffers(1, &m_VertexBuffer);
  glDeleteVertexArrays(1, &m_VertexArray);
  glDeleteTextures(1, &m_Texture);
}

void InterfacePass::UploadAtlas() {
  int top = m_Atlas.dirtyTop();
  int bottom = m_Atlas.dirtyBottom();
  if (bottom <= top)
    return;
  glBindTexture(GL_TEXTURE_2D, m_Texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Whole rows are sent, so the source is contiguous: rows 100 to 130 of a 2048 atlas are 30 x
  // 2048 x 4 = 245760 bytes.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, m_Atlas.size(), bottom - top, GL_RGBA, GL_UNSIGNED_BYTE,
                  &m_Atlas.pixels()[static_cast<std::size_t>(top) * m_Atlas.size() * 4]);
  m_Atlas.MarkUploaded();
}

ShaderProgram& InterfacePass::ShaderFor(const InterfaceBatch& batch, bool worldDepthTexture) {
  const bool worldDepth = batch.depthTested && worldDepthTexture;
  // The index must match the order of the constructor's list: a radial batch tested against the
  // depth texture gives 1 | 2 = 3, the program with both defines.
  return m_Shaders[(batch.radialFill ? 1 : 0) | (worldDepth ? 2 : 0)];
}

void InterfacePass::DrawBatch(const InterfaceBatch& batch, const RenderContext& context,
                              int originX, int originY) {
  const PixelRect& view = context.viewport;
  const bool worldDepthTexture = context.worldDepthTexture != 0;
  // With a depth texture at hand, the test is left to the WORLD_DEPTH programs and GL's own stays
  // off.
  if (batch.depthTested && !worldDepthTexture)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  ShaderProgram& shader = ShaderFor(batch, worldDepthTexture);
  shader.Use();
  glUniform2f(shader.Uniform("uScreenSize"), static_cast<float>(Screen::width),
              static_cast<float>(Screen::height));
  glUniform1i(shader.Uniform("uAtlas"), 0);
  glUniform1i(shader.Uniform("uWorldDepth"), 1);
  glUniform4f(shader.Uniform("uGameView"), static_cast<float>(view.x), static_cast<float>(view.y),
              static_cast<float>(view.width), static_cast<float>(view.height));
  // Clips are in game-view pixels; the scissor wants the framebuffer's.
  if (batch.clip) {
    const float sx = static_cast<float>(view.width) / static_cast<float>(Screen::width);
    const float sy = static_cast<float>(view.height) / static_cast<float>(Screen::height);
    const Rect& clip = *batch.clip;
    // Low edges round down and high edges up, so partly covered pixels stay in. At half scale a
    // clip from 101 to 301 becomes 50.5 to 150.5, and the scissor runs from 50 to 151. glScissor
    // rejects negative sizes, hence the lower bound of 0.
    int x0 = originX + Mathf::FloorToInt(clip.x * sx);
    int y0 = originY + Mathf::FloorToInt(clip.y * sy);
    int x1 = originX + Mathf::CeilToInt(clip.xMax() * sx);
    int y1 = originY + Mathf::CeilToInt(clip.yMax() * sy);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  } else {
    glScissor(originX, originY, view.width, view.height);
  }
  // The picture of the screen canvases takes unit 0 while it is made.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_Texture);
  glBindVertexArray(m_VertexArray);
  glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
}

void InterfacePass::SetBlending() {
  // Bars test against the world's depth but write none: they never hide one another.
  glDepthFunc(GL_LEQUAL);
  // AddQuad's triangles run clockwise with y up, which GL by default takes for back faces.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Source colours must arrive multiplied by their alpha. Alpha then also adds up in the picture:
  // 0.5 over 0.5 gives 0.5 + 0.5 x 0.5 = 0.75.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void InterfacePass::Prepare(RenderContext& context) {
  m_FirstScreenBatch = 0;
  Scene* scene = SceneManager::GetActiveScene();
  m_Ready = scene && Screen::width > 0 && Screen::height > 0;
  if (!m_Ready)
    return;
  m_Mesh.Build(*scene);
  const std::vector<InterfaceVertex>& vertices = m_Mesh.vertices();
  m_Ready = !vertices.empty();
  if (!m_Ready)
    return;
  // Comes after Build, which may have added images or cleared the atlas, and before a batch
  // samples the texture.
  UploadAtlas();
  glBindVertexArray(m_VertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
  // Fresh storage every frame: writing into the buffer the last frame still draws from
  // would make the driver wait for that frame.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(InterfaceVertex)),
               vertices.data(), GL_STREAM_DRAW);

  // Life bars come first; the screen canvases are drawn into their picture only when they
  // change, which needs nothing of the world.
  const std::vector<InterfaceBatch>& batches = m_Mesh.batches();
  while (m_FirstScreenBatch < batches.size() && batches[m_FirstScreenBatch].depthTested)
    ++m_FirstScreenBatch;
  const PixelRect& view = context.viewport;
  // The atlas generation is passed along because after a Clear the same coordinates can show
  // another image.
  if (m_FirstScreenBatch == batches.size() ||
      m_ScreenPicture.Holds(m_Mesh, m_FirstScreenBatch, m_Atlas.generation(), view))
    return;
  SetBlending();
  glDisable(GL_DEPTH_TEST);
  m_ScreenPicture.BeginDrawing(view);
  for (std::size_t i = m_FirstScreenBatch; i < batches.size(); ++i) {
    if (batches[i].vertexCount == 0)
      continue;
    DrawBatch(batches[i], context, 0, 0);
    context.CountDrawCall();
  }
  m_ScreenPicture.EndDrawing(m_Mesh, m_FirstScreenBatch, m_Atlas.generation(), view);
  // While depth writes are off, glClear leaves the depth buffer untouched, so they are turned on
  // again here.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void InterfacePass::Draw(RenderContext& context) {
  if (!m_Ready)
    return;
  glBindVertexArray(m_VertexArray);
  SetBlending();
  const bool worldDepthTexture = context.worldDepthTexture != 0;
  if (worldDepthTexture) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, context.worldDepthTexture);
    glActiveTexture(GL_TEXTURE0);
  }

  // Life bars move every frame; the screen canvases' picture is laid over the view.
  const PixelRect& view = context.viewport;
  const std::vector<InterfaceBatch>& batches = m_Mesh.batches();
  for (std::size_t i = 0; i < m_FirstScreenBatch; ++i) {
    if (batches[i].vertexCount > 0) {
      DrawBatch(batches[i], context, view.x, view.y);
      context.CountDrawCall();
    }
  }
  if (m_FirstScreenBatch < batches.size()) {
    glDisable(GL_DEPTH_TEST);
    if (m_ScreenPicture.DrawOver(view))
      context.CountDrawCall();
  }
  // The last life bar may have left a narrower scissor, so the whole view is set again.
  glScissor(view.x, view.y, view.width, view.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine
