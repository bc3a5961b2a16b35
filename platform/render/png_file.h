#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// Writes the surface as a PNG file. The picture is encoded whole first and written to a
// file beside `path` that replaces it only once every byte is on disk, so a full disk or a
// device that refuses bytes leaves no truncated picture; it is a RenderError naming the
// file and the cause. A `path` that exists and is no regular file (a device, a pipe) is
// written directly, every write checked.
void WritePngFile(const std::string& path, SDL_Surface& surface);

}  // namespace engine
