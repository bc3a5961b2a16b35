/*
 * Searches the text of an SVG document's opening tag and returns a message for the first problem
 * met, or nothing. SvgElementProblem cuts out the text from `<svg` up to the next `>`, Attribute
 * pulls the width and height out of it, and NoLength judges the number each one starts with.
 */
#include "platform/render/svg_problem.h"

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

// The value of `name="..."` inside the element's text, when it is there.
std::optional<std::string> Attribute(std::string_view element, std::string_view name) {
  // The name can also turn up inside another word, so a hit counts only with white space before it
  // and `=` and a quote after it: a search for width passes over `stroke-width="2"`.
  for (std::size_t at = element.find(name); at != std::string_view::npos;
       at = element.find(name, at + 1)) {
    const char before = at == 0 ? ' ' : element[at - 1];
    std::size_t next = at + name.size();
    while (next < element.size() && element[next] == ' ')
      ++next;
    if ((before != ' ' && before != '\n' && before != '\t') || next >= element.size() ||
        element[next] != '=')
      continue;
    ++next;
    while (next < element.size() && element[next] == ' ')
      ++next;
    if (next >= element.size() || (element[next] != '"' && element[next] != '\''))
      continue;
    const std::size_t end = element.find(element[next], next + 1);
    if (end == std::string_view::npos)
      return std::nullopt;
    return std::string(element.substr(next + 1, end - next - 1));
  }
  return std::nullopt;
}

// A stated length that gives no pixel: a number of 0 or less at its start.
bool NoLength(const std::string& text) {
  // Only the leading number is read: "0px" and "-5" give no length, while "auto" leaves end at the
  // start and is let through. Writing !(value > 0) also catches NaN.
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return end != text.c_str() && !(value > 0);
}

}  // namespace

std::optional<std::string> SvgElementProblem(std::string_view document) {
  const std::size_t start = document.find("<svg");
  if (start == std::string_view::npos)
    return "is not an SVG picture: it holds no <svg> element";
  const std::size_t end = document.find('>', start);
  if (end == std::string_view::npos)
    return "is not a whole SVG picture: its <svg> element is never closed with \">\"";
  const std::string_view element = document.substr(start, end - start);
  const std::optional<std::string> width = Attribute(element, "width");
  const std::optional<std::string> height = Attribute(element, "height");
  // A size is judged only when both sides are stated.
  if (width && height && (NoLength(*width) || NoLength(*height)))
    return "states a size that makes no picture (width=\"" + *width + "\" height=\"" + *height +
           "\"; expected sizes above 0)";
  return std::nullopt;
}

}  // namespace engine
