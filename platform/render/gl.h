#pragma once

// The GL entry points: OpenGL 3.3 core through libepoxy on the desktop, the GLES 3 headers
// in the browser (WebGL 2 offers every call the renderer makes).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
