#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What is visibly wrong with an SVG document's <svg> element, in words a designer can act
// on: no element, one never closed, or a stated size that is no picture.
// Judged before the rasteriser sees the document (which leaks on some of these).
std::optional<std::string> SvgElementProblem(std::string_view document);

}  // namespace engine
