#pragma once

#include <string>
#include <string_view>

namespace engine {

// Why an SVG document that the rasteriser refused gives no picture, in words a designer can
// act on: no <svg> element, one never closed, no size stated, a size that is no picture, or
// the rasteriser's own reason (`rasteriserError`) when the element looks sound.
std::string SvgProblem(std::string_view document, const std::string& rasteriserError);

}  // namespace engine
