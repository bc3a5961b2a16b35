#include "app/render_setup.h"

#include <memory>

#include "platform/render/renderer.h"
#include "platform/render/world_pass.h"

namespace app {

void InstallRenderPasses(engine::Renderer& renderer, const RunOptions& options) {
  renderer.SetPass(engine::RenderSlot::World, std::make_unique<engine::WorldPass>(options.dataDir));
  // RenderSlot::Interface: the screen canvases (the interface helper's pass) go here.
}

}  // namespace app
