/*
 * Reads width and height from the opening svg tag without rasterising anything. SvgDeclaredSize
 * finds the first element, then walks its attributes one by one. It is deliberately strict: at
 * whatever it does not plainly understand it returns nothing, leaving the caller to measure the
 * size another way.
 */
#include "platform/render/svg_declared_size.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

// A whole number of pixels the rasteriser takes as it is.
constexpr int kLargestDeclared = 4096;

bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Skips white space, the XML declaration and comments before the first element.
std::string_view::size_type FirstElement(std::string_view text) {
  std::string_view::size_type at = 0;
  for (;;) {
    while (at < text.size() && IsSpace(text[at]))
      ++at;
    std::string_view end;
    if (text.substr(at).starts_with("<?"))
      end = "?>";
    else if (text.substr(at).starts_with("<!--"))
      end = "-->";
    else
      return at;
    // Each skipped part is searched for its own end mark, and the loop then looks for another. One
    // that never ends gives npos, which the caller must test.
    at = text.find(end, at);
    if (at == std::string_view::npos)
      return at;
    at += end.size();
  }
}

std::optional<int> WholePixels(std::string_view value) {
  // Four characters are enough for 4096 and keep the sum below from overflowing. Values such as
  // "12.5", "50%" or "24px" fail on a character that is no digit.
  if (value.empty() || value.size() > 4)
    return std::nullopt;
  int number = 0;
  for (char c : value) {
    if (!std::isdigit(static_cast<unsigned char>(c)))
      return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > kLargestDeclared)
    return std::nullopt;
  return number;
}

}  // namespace

std::optional<Vector2> SvgDeclaredSize(std::string_view document) {
  const auto start = FirstElement(document);
  // White space must follow the name, so a longer name that merely begins with svg is not
  // accepted.
  if (start == std::string_view::npos || !document.substr(start).starts_with("<svg") ||
      start + 4 >= document.size() || !IsSpace(document[start + 4]))
    return std::nullopt;
  // The first > ends the tag even inside a quoted value. That value then lacks its closing quote,
  // and the function returns nothing.
  const auto end = document.find('>', start);
  if (end == std::string_view::npos)
    return std::nullopt;
  std::string_view tag = document.substr(start + 4, end - start - 4);
  std::optional<int> width;
  std::optional<int> height;
  while (!tag.empty()) {
    while (!tag.empty() && IsSpace(tag.front()))
      tag.remove_prefix(1);
    // A lone slash is the end of a self-closing tag.
    if (tag.empty() || tag == "/")
      break;
    const auto equals = tag.find('=');
    if (equals == std::string_view::npos || equals + 1 >= tag.size())
      return std::nullopt;
    const std::string_view name = tag.substr(0, equals);
    // The quote must follow the equals sign directly, so width = "24" with spaces gives up.
    const char quote = tag[equals + 1];
    if (quote != '"' && quote != '\'')
      return std::nullopt;
    const auto close = tag.find(quote, equals + 2);
    if (close == std::string_view::npos)
      return std::nullopt;
    const std::string_view value = tag.substr(equals + 2, close - equals - 2);
    tag.remove_prefix(close + 1);
    // A style can set the size as well, so the attributes alone no longer settle it.
    if (name == "style")
      return std::nullopt;
    std::optional<int>* side = name == "width" ? &width : name == "height" ? &height : nullptr;
    if (!side)
      continue;
    // A repeated side or one that is not whole pixels ends the attempt. With width="24" and
    // height='32' the result is 24 x 32.
    if (side->has_value() || !(*side = WholePixels(value)))
      return std::nullopt;
  }
  if (!width || !height)
    return std::nullopt;
  return Vector2{static_cast<float>(*width), static_cast<float>(*height)};
}

}  // namespace engine
