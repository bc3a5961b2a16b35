#pragma once

#include "platform/core/browser.h"
#include "platform/render/gl.h"

namespace engine {

// Starts the rasteriser on what was drawn so far. A desktop software rasteriser only begins
// once work is handed over, so handing over early lets it draw while the main thread goes
// on. A phone's tiling GPU would instead store and reload its tiles at every hand-over in
// the middle of a pass, so in the browser the frame's end is the only hand-over.
inline void HandOverToRasteriser() {
  if constexpr (!kInBrowser)
    glFlush();
}

}  // namespace engine
