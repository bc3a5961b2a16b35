#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl.h"

namespace engine {
namespace {

// A side of the world's picture; never below one pixel.
int Scaled(int pixels, int percent) {
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(pixels) * percent / 100)));
}

}  // namespace

void Renderer::SetPass(RenderSlot slot, std::unique_ptr<RenderPass> pass) {
  m_Passes[static_cast<int>(slot)] = std::move(pass);
}

void Renderer::Release() {
  for (auto& pass : m_Passes)
    pass.reset();
  m_WorldTarget.reset();
}

int Renderer::totalDrawCalls() const {
  int total = 0;
  for (int count : m_DrawCalls)
    total += count;
  return total;
}

void Renderer::Render(int drawableWidth, int drawableHeight, int worldScalePercent) {
  m_Viewport = GameViewport(drawableWidth, drawableHeight);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, drawableWidth, drawableHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const bool scaled =
      worldScalePercent < kFullWorldScalePercent && m_Viewport.width > 0 && m_Viewport.height > 0;
  unsigned worldDepthTexture = 0;
  for (int slot = 0; slot < kRenderSlotCount; ++slot) {
    m_DrawCalls[slot] = 0;
    if (!m_Passes[slot])
      continue;
    glEnable(GL_SCISSOR_TEST);
    RenderContext context;
    context.viewport = m_Viewport;
    context.worldDepthTexture = worldDepthTexture;
    const bool world = slot == static_cast<int>(RenderSlot::World);
    if (world && scaled) {
      if (!m_WorldTarget)
        m_WorldTarget = std::make_unique<WorldRenderTarget>();
      context.viewport = m_WorldTarget->Bind(Scaled(m_Viewport.width, worldScalePercent),
                                             Scaled(m_Viewport.height, worldScalePercent));
    } else {
      glViewport(m_Viewport.x, m_Viewport.y, m_Viewport.width, m_Viewport.height);
      glScissor(m_Viewport.x, m_Viewport.y, m_Viewport.width, m_Viewport.height);
    }
    m_Passes[slot]->Draw(context);
    if (world && scaled) {
      m_WorldTarget->DrawOver(m_Viewport);
      context.CountDrawCall();
      worldDepthTexture = m_WorldTarget->depthTexture();
    }
    m_DrawCalls[slot] = context.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
