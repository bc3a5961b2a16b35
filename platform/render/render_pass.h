#pragma once

#include "platform/render/game_viewport.h"

namespace engine {

// What a pass draws into: the letterboxed 9 : 16 game view of the window (GL viewport and
// scissor already set to it), and its own draw-call counter.
struct RenderContext {
  PixelRect viewport;  // in drawable pixels, y from the bottom
  int drawCalls = 0;   // this pass's count for this frame; add one per glDraw* call
  // The GL texture holding the world's depth when the world was drawn smaller, over the
  // whole view; 0 when the depth buffer holds it.
  unsigned worldDepthTexture = 0;
  void CountDrawCall(int count = 1) { drawCalls += count; }
};

// One stage of the frame's drawing. The renderer runs its passes in slot order (the world,
// then the interface), each in the same game viewport. A pass reads game
// state and never writes it. Passes are created after the GL context exists, so a pass may
// compile shaders in its constructor (a RenderError stops the program with its message).
class RenderPass {
 public:
  virtual ~RenderPass() = default;
  virtual const char* name() const = 0;
  // Work that needs nothing drawn before it (building triangles, uploads, pictures of the
  // pass's own). The renderer runs it once the passes before are handed to the rasteriser,
  // so that this thread's work and the rasterising overlap. It may bind framebuffers of its
  // own; the renderer binds the view again before Draw.
  virtual void Prepare(RenderContext& /*context*/) {}
  virtual void Draw(RenderContext& context) = 0;
};

}  // namespace engine
