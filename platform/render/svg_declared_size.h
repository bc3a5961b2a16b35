#pragma once

#include <optional>
#include <string_view>

#include "platform/math/vector2.h"

namespace engine {

// The size an SVG document states on its <svg> element as whole numbers of pixels
// (`width="256" height="128"`), which is the size the rasteriser gives it at scale 1: the
// data check learns a picture's size without drawing it. Empty whenever the document says
// it any other way (units, fractions, a style, no size, something before the element), so
// that those are left to the rasteriser itself.
std::optional<Vector2> SvgDeclaredSize(std::string_view document);

}  // namespace engine
