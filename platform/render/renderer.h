#pragma once

#include <array>
#include <memory>

#include "platform/render/automatic_world_scale.h"
#include "platform/render/render_pass.h"
#include "platform/render/world_render_target.h"

namespace engine {

// The fixed order in which passes draw.
enum class RenderSlot { World = 0, Interface = 1 };
constexpr int kRenderSlotCount = 2;

// Draws one frame: clears the window (the bars around the game view are black), then runs
// the passes slot by slot inside the game viewport, counting draw calls per slot. Below full
// scale the world pass draws into a smaller picture that is then laid over the game view.
// The interface is prepared while the rasteriser draws the world.
class Renderer {
 public:
  // Puts a pass in its slot (replacing the one there); null empties the slot.
  void SetPass(RenderSlot slot, std::unique_ptr<RenderPass> pass);
  RenderPass* pass(RenderSlot slot) const { return m_Passes[static_cast<int>(slot)].get(); }

  // Drops the passes and every GL object, while the context still exists.
  void Release();

  // drawableWidth x drawableHeight: the window's size in GL pixels. worldScalePercent: the
  // share of the game view's width and height the world is drawn at.
  void Render(int drawableWidth, int drawableHeight,
              int worldScalePercent = kFullWorldScalePercent);

  // Draw calls of the last frame drawn, per slot and in all.
  int drawCalls(RenderSlot slot) const { return m_DrawCalls[static_cast<int>(slot)]; }
  int totalDrawCalls() const;
  // The game view of the last frame drawn.
  PixelRect viewport() const { return m_Viewport; }

 private:
  // The window's framebuffer, viewport and scissor on the game view.
  void BindView() const;

  std::array<std::unique_ptr<RenderPass>, kRenderSlotCount> m_Passes;
  std::array<int, kRenderSlotCount> m_DrawCalls{};
  std::unique_ptr<WorldRenderTarget> m_WorldTarget;  // made when first needed
  PixelRect m_Viewport;
};

}  // namespace engine
