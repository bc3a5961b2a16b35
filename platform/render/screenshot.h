#pragma once

#include <string>

#include "platform/render/game_viewport.h"

namespace engine {

// Reads the given rectangle of the frame being drawn (the back buffer, before the swap) and
// writes it as a PNG. Throws RenderError naming the file when it cannot be written.
void SaveScreenshot(const std::string& path, PixelRect area);

}  // namespace engine
