/*
 * Describes the interface as lines of text, in two ways. AfterFrame collects the buttons that a
 * tap would reach, keyed by path, and prints only how they differ from m_Tappable, the set from
 * the call before. PrintDrawn keeps no state and lists the graphics showing at that moment. Both
 * name elements through PathOf and place them through Placement, so their lines can be matched.
 */
#include "app/interface_printout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/interface_walker.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace app {
namespace {

// Names from the root down; a name that siblings share gets its position among them,
// such as "Buttons/IncrementalButton[1]".
std::string Segment(const engine::Transform& node) {
  const engine::Transform* parent = node.parent();
  const std::string& name = node.gameObject()->name();
  if (!parent)
    return name;
  // Among siblings A, B, A the last one finds one A before it and a total of two, so it becomes
  // "A[1]"; B is alone and stays plain.
  int same = 0;
  int position = 0;
  for (int i = 0; i < parent->childCount(); ++i) {
    const engine::Transform* sibling = parent->GetChild(i);
    if (sibling == &node)
      position = same;
    same += sibling->gameObject()->name() == name;
  }
  return same > 1 ? name + "[" + std::to_string(position) + "]" : name;
}

std::string PathOf(const engine::GameObject& object) {
  std::string path = Segment(*object.transform());
  for (const engine::Transform* t = object.transform()->parent(); t; t = t->parent())
    path = Segment(*t) + "/" + path;
  return path;
}

// x y w h from the top-left.
std::string Placement(const engine::Rect& rect) {
  std::ostringstream out;
  const auto pixels = [](float value) { return engine::Mathf::ClampToInt(std::round(value)); };
  // Rects measure y upwards, the printout downwards. On a screen 800 high, a rect from y 100 with
  // height 50 has its top at 150 and prints 650.
  out << pixels(rect.x) << ' ' << pixels(engine::Screen::height - rect.yMax()) << ' '
      << pixels(rect.width) << ' ' << pixels(rect.height);
  return out.str();
}

// #rrggbb of a colour.
std::string Hex(const engine::Color& color) {
  // Room for '#', six digits and the terminator. Clamping each channel first keeps it at two
  // digits: 0.5 gives 128, printed as 80, and 1.7 gives ff.
  char hex[8];
  auto byte = [](float c) {
    return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
  };
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", byte(color.r), byte(color.g), byte(color.b));
  return hex;
}

// One line per element: line breaks in a label print as \n.
std::string OneLine(std::string words) {
  // The search resumes two characters on, past the backslash and n just put in.
  for (std::size_t at = words.find('\n'); at != std::string::npos; at = words.find('\n', at + 2))
    words.replace(at, 1, "\\n");
  return words;
}

std::string FirstLabel(const engine::GameObject& object) {
  const auto* text = object.GetComponentInChildren<engine::Text>();
  return text ? OneLine(text->PlainText()) : "";
}

}  // namespace

void InterfacePrintout::AfterFrame(const engine::Scene& scene, int frame) {
  const engine::EventSystem* events = engine::EventSystem::current();
  std::map<std::string, std::string> now;
  for (engine::Button* button : scene.FindObjectsOfType<engine::Button>()) {
    const auto* area = button->GetComponent<engine::RectTransform>();
    if (!events || !area || !button->IsInteractable())
      continue;
    engine::Rect rect = area->ScreenRect();
    std::vector<engine::RaycastResult> hits = events->RaycastAll(rect.center());
    // The first hit at the centre must belong to this button. A label inside it counts, but a
    // button covered at that point by something else is left out.
    if (hits.empty() || hits.front().gameObject->GetComponentInParent<engine::Button>() != button)
      continue;
    std::string path = PathOf(*button->gameObject());
    now[path] = "tappable " + path + " " + Placement(rect) + " \"" +
                FirstLabel(*button->gameObject()) + "\"";
  }
  bool changed = false;
  // Writes the frame heading before the first change only, so a frame without changes prints
  // nothing.
  auto note = [&](const std::string& line) {
    if (!changed)
      m_Out << "frame " << frame << '\n';
    changed = true;
    m_Out << line << '\n';
  };
  // Buttons that are gone come first, then those that are new, moved or relabelled; the maps keep
  // each group sorted by path.
  for (const auto& [path, line] : m_Tappable) {
    if (!now.contains(path))
      note("untappable " + path);
  }
  for (const auto& [path, line] : now) {
    auto before = m_Tappable.find(path);
    if (before == m_Tappable.end() || before->second != line)
      note(line);
  }
  if (changed)
    m_Out.flush();
  // Becomes the baseline for the next call, so it must follow both comparisons.
  m_Tappable = std::move(now);
}

void InterfacePrintout::PrintDrawn(const engine::Scene& scene) {
  engine::InterfaceWalker::Walk(
      scene, engine::Canvas::RenderMode::SCREEN, [&](const engine::InterfaceItem& item) {
        const engine::Graphic& graphic = *item.graphic;
        const engine::RectTransform* area = graphic.rectTransform();
        // Skips what would not be seen: disabled graphics, those without a rectangle and those
        // faded out completely.
        if (!graphic.enabled() || !area || item.alpha <= 0)
          return;
        std::string path = PathOf(*graphic.gameObject());
        std::string where = Placement(area->ScreenRect());
        if (const auto* text = dynamic_cast<const engine::Text*>(&graphic))
          m_Out << "text " << path << ' ' << where << " \"" << OneLine(text->PlainText()) << "\" "
                << Hex(text->color()) << '\n';
        else
          m_Out << "image " << path << ' ' << where << '\n';
        // The clip line repeats the path of the element just printed, and appears only where
        // something clips it.
        if (item.clip)
          m_Out << "clip " << path << ' ' << Placement(*item.clip) << '\n';
      });
  m_Out.flush();
}

}  // namespace app
