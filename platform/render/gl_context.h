#pragma once

#include <string>

namespace engine {

// Asks SDL for the platform's GL context: OpenGL 3.3 core on the desktop, WebGL 2 in the
// browser. Before the window is created.
void RequestGlContext();
// Why the context made is not enough for the renderer, empty when it is.
std::string GlContextShortfall();
// The first lines of every shader: its language version (and default precisions).
const char* ShaderPreamble();

}  // namespace engine
