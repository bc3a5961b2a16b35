/*
 * Gives the renderer a newly made pass for the world slot, built from the data folder and the
 * game's figure poses, and another for the interface slot.
 */
#include "app/render_setup.h"

#include <memory>

#include "game/feel/figure_pose.h"
#include "platform/render/interface_pass.h"
#include "platform/render/renderer.h"
#include "platform/render/world_pass.h"

namespace app {

void InstallRenderPasses(engine::Renderer& renderer, const RunOptions& options) {
  renderer.SetPass(engine::RenderSlot::World, std::make_unique<engine::WorldPass>(
                                                  options.dataDir, game::FigurePose::Source()));
  renderer.SetPass(engine::RenderSlot::Interface, std::make_unique<engine::InterfacePass>());
}

}  // namespace app
