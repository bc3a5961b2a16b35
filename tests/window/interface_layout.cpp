/*
 * Turns lines printed by the game into elements: DrawnElements hands each line to Parse, which
 * answers nothing for a line of another shape, and keeps those of the drawn kinds in the order
 * printed.
 */
#include "window/interface_layout.h"

#include <algorithm>
#include <sstream>

namespace testsupport {

std::optional<PrintedElement> PrintedElement::Parse(const std::string& line) {
  std::istringstream in(line);
  PrintedElement element;
  in >> element.kind >> element.path;
  static const std::vector<std::string> kinds{"tappable", "untappable", "text", "image", "clip"};
  if (std::find(kinds.begin(), kinds.end(), element.kind) == kinds.end() || element.path.empty())
    return std::nullopt;
  // No rectangle is read for this kind, so its position and size stay 0.
  if (element.kind == "untappable")
    return element;
  if (!(in >> element.x >> element.y >> element.width >> element.height))
    return std::nullopt;
  std::string rest;
  std::getline(in, rest);
  auto open = rest.find('"');
  auto close = rest.rfind('"');
  // The outermost quotes bound the words, so a label may hold quotes itself; the colour is
  // whatever word follows the last one.
  if (open != std::string::npos && close > open) {
    element.words = rest.substr(open + 1, close - open - 1);
    std::istringstream(rest.substr(close + 1)) >> element.colour;
  }
  return element;
}

std::vector<PrintedElement> DrawnElements(const std::vector<std::string>& lines) {
  std::vector<PrintedElement> drawn;
  for (const std::string& line : lines) {
    std::optional<PrintedElement> element = PrintedElement::Parse(line);
    if (element && (element->kind == "text" || element->kind == "image" || element->kind == "clip"))
      drawn.push_back(*element);
  }
  return drawn;
}

}  // namespace testsupport
