#include "platform/render/renderer.h"

#include "platform/render/gl.h"

namespace engine {

void Renderer::SetPass(RenderSlot slot, std::unique_ptr<RenderPass> pass) {
  m_Passes[static_cast<int>(slot)] = std::move(pass);
}

int Renderer::totalDrawCalls() const {
  int total = 0;
  for (int count : m_DrawCalls)
    total += count;
  return total;
}

void Renderer::Render(int drawableWidth, int drawableHeight) {
  m_Viewport = GameViewport(drawableWidth, drawableHeight);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, drawableWidth, drawableHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glViewport(m_Viewport.x, m_Viewport.y, m_Viewport.width, m_Viewport.height);
  glScissor(m_Viewport.x, m_Viewport.y, m_Viewport.width, m_Viewport.height);
  for (int slot = 0; slot < kRenderSlotCount; ++slot) {
    m_DrawCalls[slot] = 0;
    if (!m_Passes[slot])
      continue;
    glEnable(GL_SCISSOR_TEST);
    glViewport(m_Viewport.x, m_Viewport.y, m_Viewport.width, m_Viewport.height);
    glScissor(m_Viewport.x, m_Viewport.y, m_Viewport.width, m_Viewport.height);
    RenderContext context;
    context.viewport = m_Viewport;
    m_Passes[slot]->Draw(context);
    m_DrawCalls[slot] = context.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
