#include "window/pointer_player.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <thread>

using namespace std::chrono_literals;

PointerPlayer::PointerPlayer(GameProcess& game) : m_Game(game) {
  m_Window = CommandOutput("xdotool search --sync --onlyvisible --name 'Legion Trail' | head -1");
  while (!m_Window.empty() && (m_Window.back() == '\n' || m_Window.back() == ' '))
    m_Window.pop_back();
}

bool PointerPlayer::SawLog(const std::string& words, std::chrono::seconds timeout) {
  int at = m_Game.WaitForLine(
      [&](const std::string& line) { return line.find(words) != std::string::npos; }, timeout,
      m_Seen);
  if (at >= 0)
    m_Seen = at + 1;
  return at >= 0;
}

int PointerPlayer::CountLogs(const std::string& words) const {
  const std::vector<std::string> lines = m_Game.Lines();
  int count = 0;
  for (size_t i = static_cast<size_t>(m_Seen); i < lines.size(); ++i)
    count += lines[i].find(words) != std::string::npos;
  return count;
}

std::optional<PrintedElement> PointerPlayer::Tappable(const std::string& path,
                                                      std::chrono::seconds timeout) {
  std::this_thread::sleep_for(300ms);
  const GameProcess::Deadline deadline(m_Game, timeout);
  while (!deadline.Passed()) {
    std::map<std::string, PrintedElement> now;
    for (const std::string& line : m_Game.Lines()) {
      std::optional<PrintedElement> element = PrintedElement::Parse(line);
      if (element && element->kind == "tappable")
        now[element->path] = *element;
      else if (element && element->kind == "untappable")
        now.erase(element->path);
    }
    for (const auto& [name, element] : now) {
      if (name.find(path) != std::string::npos)
        return element;
    }
    std::this_thread::sleep_for(50ms);
  }
  return std::nullopt;
}

bool PointerPlayer::Run(int x, int y, const std::string& actions) const {
  std::string command = "xdotool mousemove --window " + m_Window + " " +
                        std::to_string(x + kViewLeft) + " " + std::to_string(y) + " " + actions;
  return std::system(command.c_str()) == 0;
}

bool PointerPlayer::Run(const PrintedElement& target, const std::string& actions) const {
  return Run(target.centreX(), target.centreY(), actions);
}

std::optional<std::string> PointerPlayer::Click(const std::string& path,
                                                std::chrono::seconds timeout) {
  std::optional<PrintedElement> target = Tappable(path, timeout);
  if (!target || !Run(*target, "sleep 0.05 mousedown 1 sleep 0.1 mouseup 1 sleep 0.05"))
    return std::nullopt;
  return target->words;
}

std::string PointerPlayer::BurstActions(int taps, int gapMs) {
  std::string actions = "sleep 0.05";
  // Each tap holds the button 30 ms; the gap is from one press to the next.
  const std::string gap = std::to_string((gapMs - 30) / 1000.0);
  for (int tap = 0; tap < taps; ++tap)
    actions += (tap ? " sleep " + gap : std::string()) + " mousedown 1 sleep 0.03 mouseup 1";
  return actions;
}

bool PointerPlayer::Burst(const std::string& path, int taps, int gapMs,
                          std::chrono::seconds timeout) {
  std::optional<PrintedElement> target = Tappable(path, timeout);
  return target && Run(*target, BurstActions(taps, gapMs));
}

bool PointerPlayer::Burst(const std::string& path, const PrintedElement& next, int taps, int gapMs,
                          std::chrono::seconds timeout) {
  std::optional<PrintedElement> target = Tappable(path, timeout);
  if (!target)
    return false;
  const int left = std::max(target->x, next.x);
  const int right = std::min(target->x + target->width, next.x + next.width);
  const int top = std::max(target->y, next.y);
  const int bottom = std::min(target->y + target->height, next.y + next.height);
  if (right - left < 2 || bottom - top < 2)
    return false;
  return Run((left + right) / 2, (top + bottom) / 2, BurstActions(taps, gapMs));
}
