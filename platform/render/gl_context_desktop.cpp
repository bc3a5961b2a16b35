/*
 * Requests an OpenGL 3.3 core context through SDL and checks which version the driver really gave.
 */
#include <SDL.h>

#include "platform/render/gl.h"
#include "platform/render/gl_context.h"

namespace engine {

void RequestGlContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
}

std::string GlContextShortfall() {
  // libepoxy returns ten times the major version plus the minor, so 3.3 is 33; a context must be
  // current by now.
  const int version = epoxy_gl_version();
  if (version >= 33)
    return {};
  return "the driver offers " + std::to_string(version / 10) + "." + std::to_string(version % 10);
}

const char* ShaderPreamble() {
  return "#version 330 core\n";
}

}  // namespace engine
