#pragma once

#include "app/run_options.h"

namespace engine {
class Renderer;
}

namespace app {

// Puts the game's render passes into their slots, in the order they draw: the world from
// the camera rig with the figures posed by the game (RenderSlot::World), then the interface
// (RenderSlot::Interface). The place to add a pass. Called once the window and its GL context
// exist; throws engine::RenderError when a shader or a texture cannot be loaded.
void InstallRenderPasses(engine::Renderer& renderer, const RunOptions& options);

}  // namespace app
