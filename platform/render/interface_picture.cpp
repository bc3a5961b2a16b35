/*
 * Draws interface batches into a texture and reuses that texture for as long as the input stays
 * identical. Holds compares a mesh with the snapshot EndDrawing took. When they differ, the caller
 * calls BeginDrawing, issues its own draws, then calls EndDrawing with the same mesh, firstBatch
 * and view. EndDrawing also turns the drawn area into rectangles in a vertex buffer, and DrawOver
 * uses these to lay the texture over the view.
 */
#include "platform/render/interface_picture.h"

#include <cstring>
#include <string>

#include "platform/input/input.h"
#include "platform/render/gl_texture.h"
#include "platform/render/interface_coverage.h"
#include "platform/render/render_error.h"

namespace engine {
namespace {

// The batches from firstBatch on, counted from their first vertex, and that vertex.
std::vector<InterfaceBatch> Rebased(const std::vector<InterfaceBatch>& batches,
                                    std::size_t firstBatch, int& firstVertex) {
  // firstBatch may equal the number of batches, which gives an empty list, but must not exceed it.
  std::vector<InterfaceBatch> rebased(batches.begin() + static_cast<std::ptrdiff_t>(firstBatch),
                                      batches.end());
  // Batches starting at vertices 120 and 150 become 0 and 30 with firstVertex 120, so a change in
  // how many vertices come before firstBatch does not by itself make the picture look stale.
  firstVertex = rebased.empty() ? 0 : rebased.front().firstVertex;
  for (InterfaceBatch& batch : rebased)
    batch.firstVertex -= firstVertex;
  return rebased;
}

bool SameBatches(const std::vector<InterfaceBatch>& a, const std::vector<InterfaceBatch>& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].clip != b[i].clip || a[i].depthTested != b[i].depthTested ||
        a[i].firstVertex != b[i].firstVertex || a[i].vertexCount != b[i].vertexCount ||
        a[i].radialFill != b[i].radialFill)
      return false;
  }
  return true;
}

bool SameView(PixelRect a, PixelRect b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

// Needs a current GL context. The texture gets no storage here, since its size is known only in
// BeginDrawing.
InterfacePicture::InterfacePicture() : m_Shader("interface_picture") {
  glGenFramebuffers(1, &m_Framebuffer);
  glGenTextures(1, &m_Colour);
  glBindTexture(GL_TEXTURE_2D, m_Colour);
  // The picture has the view's own size, so one texel meets one pixel and no smoothing is wanted.
  SetFilterAndClamp(GL_NEAREST);
  glGenVertexArrays(1, &m_VertexArray);
  glGenBuffers(1, &m_VertexBuffer);
  glBindVertexArray(m_VertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
  glEnableVertexAttribArray(0);
  // The vertex array records the buffer bound at this moment, so EndDrawing can refill
  // m_VertexBuffer without describing the attribute again.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
}

InterfacePicture::~InterfacePicture() {
  glDeleteBuffers(1, &m_VertexBuffer);
  glDeleteVertexArrays(1, &m_VertexArray);
  glDeleteTextures(1, &m_Colour);
  glDeleteFramebuffers(1, &m_Framebuffer);
}

bool InterfacePicture::Holds(const InterfaceMesh& mesh, std::size_t firstBatch, int atlasGeneration,
                             PixelRect view) const {
  // The cheap checks come first. The screen size counts because EndDrawing scales the covered
  // rectangles by it.
  if (!m_Drawn || atlasGeneration != m_AtlasGeneration || !SameView(view, m_View) ||
      Screen::width != m_ScreenWidth || Screen::height != m_ScreenHeight)
    return false;
  int firstVertex = 0;
  if (!SameBatches(Rebased(mesh.batches(), firstBatch, firstVertex), m_Batches))
    return false;
  const std::vector<InterfaceVertex>& vertices = mesh.vertices();
  // The tail of the mesh is cut exactly as EndDrawing cuts it. Changing one without the other
  // would make the comparison fail or match wrongly.
  const std::size_t count = vertices.size() - static_cast<std::size_t>(firstVertex);
  // The counts must agree before memcmp runs, or it could read past the end of the shorter array.
  return count == m_Vertices.size() && std::memcmp(vertices.data() + firstVertex, m_Vertices.data(),
                                                   count * sizeof(InterfaceVertex)) == 0;
}

void InterfacePicture::BeginDrawing(PixelRect view) {
  // Storage is remade only when the size changes; the stored size starts at 0 x 0, so the first
  // real view allocates it.
  if (view.width != m_Width || view.height != m_Height) {
    glBindTexture(GL_TEXTURE_2D, m_Colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, view.width, view.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Colour, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
      throw RenderError(
          "the interface's " + std::to_string(view.width) + " x " + std::to_string(view.height) +
          " picture cannot be drawn into (framebuffer status " + std::to_string(status) + ")");
    // The size is stored only after the framebuffer proves complete, so after a throw the next
    // call with this view tries again.
    m_Width = view.width;
    m_Height = view.height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
  glViewport(0, 0, m_Width, m_Height);
  // An enabled scissor test also limits glClear, so the box must cover the whole picture before
  // clearing.
  glScissor(0, 0, m_Width, m_Height);
  // Alpha 0 lets the frame below show through wherever nothing gets drawn.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}

void InterfacePicture::EndDrawing(const InterfaceMesh& mesh, std::size_t firstBatch,
                                  int atlasGeneration, PixelRect view) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(view.x, view.y, view.width, view.height);
  glScissor(view.x, view.y, view.width, view.height);
  int firstVertex = 0;
  // This call also sets firstVertex, which the vertex copy below depends on. The stored batch
  // offsets then index m_Vertices from 0.
  m_Batches = Rebased(mesh.batches(), firstBatch, firstVertex);
  const std::vector<InterfaceVertex>& vertices = mesh.vertices();
  m_Vertices.assign(vertices.begin() + firstVertex, vertices.end());
  m_AtlasGeneration = atlasGeneration;
  m_View = view;
  m_ScreenWidth = Screen::width;
  m_ScreenHeight = Screen::height;
  m_Drawn = true;

  // Factors from screen units to view pixels: a screen width of 1080 and a view width of 540 give
  // 0.5.
  const float scaleX = static_cast<float>(view.width) / static_cast<float>(Screen::width);
  const float scaleY = static_cast<float>(view.height) / static_cast<float>(Screen::height);
  std::vector<float> corners;
  for (const PixelRect& rect : InterfaceCoverage(m_Vertices, 0, static_cast<int>(m_Vertices.size()),
                                                 scaleX, scaleY, view.width, view.height)) {
    const float x0 = static_cast<float>(rect.x), y0 = static_cast<float>(rect.y);
    const float x1 = static_cast<float>(rect.x + rect.width);
    const float y1 = static_cast<float>(rect.y + rect.height);
    // Each rectangle becomes two triangles sharing the diagonal from x0, y0 to x1, y1.
    corners.insert(corners.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
  }
  // Two floats make a vertex, so one rectangle adds 12 floats and 6 vertices. With no rectangles
  // the count is 0, which DrawOver takes as nothing to lay.
  m_CoverVertices = static_cast<int>(corners.size() / 2);
  glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
               corners.data(), GL_STATIC_DRAW);
}

bool InterfacePicture::DrawOver(PixelRect view) {
  if (m_CoverVertices == 0)
    return false;
  m_Shader.Use();
  // The corners are in pixels from the view's own corner, so the shader is given the view's size
  // and its origin in the window separately.
  glUniform2f(m_Shader.Uniform("uViewSize"), static_cast<float>(view.width),
              static_cast<float>(view.height));
  glUniform2f(m_Shader.Uniform("uViewOrigin"), static_cast<float>(view.x),
              static_cast<float>(view.y));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_Colour);
  glUniform1i(m_Shader.Uniform("uPicture"), 0);
  glBindVertexArray(m_VertexArray);
  glDrawArrays(GL_TRIANGLES, 0, m_CoverVertices);
  glBindVertexArray(0);
  return true;
}

}  // namespace engine
