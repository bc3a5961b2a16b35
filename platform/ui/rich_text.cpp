/*
 * Turns markup into styled runs in one scan from left to right. The scanner cuts the text at angle
 * brackets and offers what stands between them to a style state that lives for one parse; the text
 * between tags takes the style in force when it is reached. A candidate the state rejects goes
 * back into the output as text, so only accepted tags disappear. Stripping runs the same parse and
 * joins the pieces, so both functions agree on what a tag is.
 */
#include "platform/ui/rich_text.h"

#include "platform/math/float_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

namespace engine {
namespace {

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // the bytes of non-ASCII text can be in a plain char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Takes off one matching pair of quotes. The size check keeps a lone quote from counting as both
// ends.
std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// Names and the value are compared exactly, so the value must already be in lower case;
// StyleState::Apply sees to that.
std::optional<Color> ParseColor(std::string_view value) {
  static constexpr std::array<std::pair<std::string_view, Color>, 10> named{{
      {"white", Color::white()},
      {"black", Color::black()},
      {"red", Color::red()},
      {"green", Color::green()},
      {"blue", Color::blue()},
      {"yellow", Color::yellow()},
      {"cyan", Color::cyan()},
      {"magenta", Color::magenta()},
      {"gray", Color::gray()},
      {"grey", Color::gray()},
  }};
  for (const auto& [name, color] : named) {
    if (value == name)
      return color;
  }
  if (value.empty() || value.front() != '#')
    return std::nullopt;
  std::string_view hex = value.substr(1);
  if (hex.size() != 6 && hex.size() != 8)
    return std::nullopt;
  // Alpha keeps its 1 when only six digits are given.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    const char* first = hex.data() + 2 * i;
    unsigned byte = 0;
    auto [end, error] = std::from_chars(first, first + 2, byte, 16);
    // from_chars stops without an error at the first character that is not a hex digit, so "1g" is
    // caught only by comparing the end pointer.
    if (error != std::errc{} || end != first + 2)
      return std::nullopt;
    channels[i] = static_cast<float>(byte) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Absolute pixels, or a percentage of the size in force.
std::optional<float> ParseSize(std::string_view value, float current) {
  bool percent = !value.empty() && value.back() == '%';
  if (percent)
    value.remove_suffix(1);
  const std::optional<float> number = ParseFloat(value);
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (!number || !(*number > 0))
    return std::nullopt;
  // With 40 in force, "150%" gives 60 and "20" gives 20.
  return percent ? current * *number / 100.0f : *number;
}

// The style in force: each attribute has its own stack, so that tags closed out of order
// still restore what they changed.
class StyleState {
 public:
  explicit StyleState(const TextRun& base) : m_Base(base) {}

  // Bold is a count rather than a stack, and a bold base stays bold whatever the tags do.
  TextRun Current() const {
    return {"", m_Colors.empty() ? m_Base.color : m_Colors.back(), m_Base.bold || m_Bold > 0,
            m_Sizes.empty() ? m_Base.size : m_Sizes.back()};
  }

  // Applies a tag's inside ("b", "/color", "size=20"); false when it is not one.
  bool Apply(std::string_view tag) {
    std::string lower = Lowercase(tag);
    if (lower == "b") {
      ++m_Bold;
      return true;
    }
    // The comma expression lowers the count only when a bold tag is open; otherwise the result is
    // false and the tag stays text.
    if (lower == "/b")
      return m_Bold > 0 && (--m_Bold, true);
    if (lower == "/color")
      return Pop(m_Colors);
    if (lower == "/size")
      return Pop(m_Sizes);
    size_t equals = lower.find('=');
    if (equals == std::string::npos)
      return false;
    // Both views point into the local lower-case copy, so nothing may keep them after this call.
    std::string_view name = std::string_view(lower).substr(0, equals);
    std::string_view value = Unquoted(std::string_view(lower).substr(equals + 1));
    if (name == "color") {
      std::optional<Color> color = ParseColor(value);
      if (color)
        m_Colors.push_back(*color);
      return color.has_value();
    }
    if (name == "size") {
      // The percentage applies to the size in force, so nested tags multiply: 50% inside 50% of 40
      // gives 10.
      std::optional<float> size = ParseSize(value, Current().size);
      if (size)
        m_Sizes.push_back(*size);
      return size.has_value();
    }
    return false;
  }

 private:
  template <class T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty())
      return false;
    stack.pop_back();
    return true;
  }

  TextRun m_Base;
  std::vector<Color> m_Colors;
  std::vector<float> m_Sizes;
  int m_Bold = 0;
};

bool SameStyle(const TextRun& a, const TextRun& b) {
  return a.color == b.color && a.bold == b.bold && a.size == b.size;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup, const TextRun& baseStyle) {
  std::vector<TextRun> runs;
  StyleState state(baseStyle);
  auto emit = [&](std::string_view piece) {
    if (piece.empty())
      return;
    TextRun style = state.Current();
    // Comparing with the last run is enough to merge neighbours: "a<b></b>c" becomes the single
    // run "ac".
    if (!runs.empty() && SameStyle(runs.back(), style)) {
      runs.back().text += piece;
      return;
    }
    style.text = piece;
    runs.push_back(std::move(style));
  };
  size_t at = 0;
  while (at < markup.size()) {
    size_t open = markup.find('<', at);
    if (open == std::string_view::npos) {
      emit(markup.substr(at));
      break;
    }
    emit(markup.substr(at, open - at));
    size_t close = markup.find('>', open + 1);
    // With no '>' left, nothing further on can be a tag either, so the rest is text.
    if (close == std::string_view::npos) {
      emit(markup.substr(open));
      break;
    }
    if (state.Apply(markup.substr(open + 1, close - open - 1))) {
      at = close + 1;
    } else {
      // Not a tag: the '<' is text, and scanning resumes right after it.
      emit("<");
      // Resuming right after the '<' keeps later tags alive: in "a < b <b>c</b>" the first
      // candidate is " b <b", which is refused, and the real <b> is then found.
      at = open + 1;
    }
  }
  return runs;
}

std::string StripRichText(std::string_view markup) {
  std::string plain;
  // The base size of 0 does no harm: a percentage of it is 0 but still accepted, so the same tags
  // are removed as under a real style.
  for (const TextRun& run : ParseRichText(markup, TextRun{}))
    plain += run.text;
  return plain;
}

}  // namespace engine
