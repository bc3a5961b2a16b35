/*
 * Asks SDL for the per-user folder, falling back to the current one with a warning.
 */
#include "platform/prefs/pref_path.h"

#include <SDL.h>

#include "platform/log/log.h"

namespace engine {

std::string DefaultPreferenceDirectory() {
  char* path = SDL_GetPrefPath("LegionTrail", "LegionTrail");
  if (!path) {
    Log::Warning(std::string("no per-user data folder (") + SDL_GetError() +
                 "); saving in the current folder");
    return ".";
  }
  // Copied before SDL_free releases SDL's buffer.
  std::string directory(path);
  SDL_free(path);
  return directory;
}

}  // namespace engine
