#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// One line of the program's --print-interface output: a rectangle in game-view pixels from
// the top-left, with its path and, for labels and buttons, the words shown.
struct PrintedElement {
  std::string kind;  // tappable, untappable, text, image, clip
  std::string path;
  int x = 0, y = 0, width = 0, height = 0;
  std::string words;
  std::string colour;  // labels: #rrggbb

  int centreX() const { return x + width / 2; }
  int centreY() const { return y + height / 2; }
  static std::optional<PrintedElement> Parse(const std::string& line);
};

// The drawn elements printed at the end of a run, in drawing order.
std::vector<PrintedElement> DrawnElements(const std::vector<std::string>& lines);

}  // namespace testsupport
