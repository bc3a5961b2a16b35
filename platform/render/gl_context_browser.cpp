#include <SDL.h>

#include "platform/render/gl_context.h"

namespace engine {

// SDL's browser video driver makes a WebGL 2 context for an OpenGL ES 3 request.
void RequestGlContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

// A context that was made is WebGL 2: SDL fails the creation otherwise.
std::string GlContextShortfall() {
  return {};
}

// Phones compute mediump in 16 bits: pixel positions of a large canvas and the squared
// distances of rounded corners overflow it, so everything is computed in full precision.
const char* ShaderPreamble() {
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
         "precision highp sampler2D;\n";
}

}  // namespace engine
