/*
 * Runs one frame through the two pass slots, either of which may be empty. The world draws
 * straight into the window or, below full scale, into m_WorldTarget, which is laid over the game
 * view before the interface draws. The interface's Prepare runs between handing over the world's
 * commands and that step, so it may change the bound framebuffer. Draw counts are stored at the
 * end of the frame.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl.h"
#include "platform/render/hand_over.h"

namespace engine {
namespace {

// A side of the world's picture; never below one pixel.
int Scaled(int pixels, int percent) {
  // 1080 pixels at 75 percent give 810, while 3 pixels at 10 percent round to 0 and are raised to
  // 1.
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
  // With the scissor test on, the clear would miss the bars around the game view.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, drawableWidth, drawableHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A view without pixels counts as unscaled, so no target is made for it.
  const bool scaled =
      worldScalePercent < kFullWorldScalePercent && m_Viewport.width > 0 && m_Viewport.height > 0;
  RenderPass* world = pass(RenderSlot::World);
  RenderPass* interface = pass(RenderSlot::Interface);
  RenderContext worldContext;
  worldContext.viewport = m_Viewport;
  glEnable(GL_SCISSOR_TEST);
  if (world) {
    if (scaled) {
      // The target is kept between frames, and Bind receives the wanted size each time.
      if (!m_WorldTarget)
        m_WorldTarget = std::make_unique<WorldRenderTarget>();
      worldContext.viewport = m_WorldTarget->Bind(Scaled(m_Viewport.width, worldScalePercent),
                                                  Scaled(m_Viewport.height, worldScalePercent));
    } else {
      BindView();
    }
    world->Draw(worldContext);
  }
  // The rasteriser starts on the world now, not at the first draw that needs it finished:
  // the interface's triangles are built meanwhile.
  HandOverToRasteriser();
  RenderContext interfaceContext;
  interfaceContext.viewport = m_Viewport;
  if (interface)
    interface->Prepare(interfaceContext);
  if (world && scaled) {
    m_WorldTarget->DrawOver(m_Viewport);
    // Laying the picture over the view is counted as the world's draw call, though the renderer
    // issues it.
    worldContext.CountDrawCall();
    interfaceContext.worldDepthTexture = m_WorldTarget->depthTexture();
  } else {
    // This is needed even if the world was just drawn here, because Prepare may have bound another
    // framebuffer. It also covers a frame with no world pass.
    BindView();
  }
  if (interface)
    interface->Draw(interfaceContext);
  // An empty slot stores 0, replacing the count of an earlier frame.
  m_DrawCalls[static_cast<int>(RenderSlot::World)] = worldContext.drawCalls;
  m_DrawCalls[static_cast<int>(RenderSlot::Interface)] = interfaceContext.drawCalls;
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::BindView() const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(m_Viewport.x, m_Viewport.y, m_Viewport.width, m_Viewport.height);
  glScissor(m_Viewport.x, m_Viewport.y, m_Viewport.width, m_Viewport.height);
}

}  // namespace engine
