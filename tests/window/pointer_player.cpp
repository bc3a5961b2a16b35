/*
 * Plays the running game from outside: it reads the lines the game prints to learn where buttons
 * lie and sends mouse actions to its window through xdotool. Click and Burst first wait in
 * Tappable for a button, then pass a point and an action string to Run. SawLog moves m_Seen past
 * the line it found, and Tappable and CountLogs go by that mark, so the order of calls decides
 * which output still counts.
 */
#include "window/pointer_player.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <thread>

namespace testsupport {

using namespace std::chrono_literals;

PointerPlayer::PointerPlayer(GameProcess& game) : m_Game(game) {
  // A search walks every window and gives up when one goes away under it, as windows do
  // while the game starts: so it is asked again until the window is there.
  const GameProcess::Deadline deadline(m_Game, std::chrono::seconds(60));
  while (m_Window.empty() && !deadline.Passed()) {
    m_Window =
        CommandOutput("xdotool search --onlyvisible --name 'Legion Trail' 2>/dev/null | head -1");
    // The command's output ends in a newline, which would break the later commands this id is put
    // into.
    while (!m_Window.empty() && (m_Window.back() == '\n' || m_Window.back() == ' '))
      m_Window.pop_back();
    if (m_Window.empty())
      std::this_thread::sleep_for(100ms);
  }
}

// Two calls with the same words need two separate lines, since the search starts after the last
// one found. A timeout leaves the mark where it was.
bool PointerPlayer::SawLog(const std::string& words, std::chrono::seconds timeout) {
  int at = m_Game.WaitForLine(
      [&](const std::string& line) { return line.find(words) != std::string::npos; }, timeout,
      m_Seen);
  if (at >= 0)
    m_Seen = at + 1;
  else
    std::cerr << "no \"" << words << "\" in time; the game's last lines:\n" << Recent();
  return at >= 0;
}

// Counts lines, not occurrences, from the mark onwards and leaves the mark in place.
int PointerPlayer::CountLogs(const std::string& words) const {
  const std::vector<std::string> lines = m_Game.Lines();
  int count = 0;
  for (size_t i = static_cast<size_t>(m_Seen); i < lines.size(); ++i)
    count += lines[i].find(words) != std::string::npos;
  return count;
}

std::optional<PrintedElement> PointerPlayer::Tappable(const std::string& path,
                                                      std::chrono::seconds timeout) {
  const GameProcess::Deadline deadline(m_Game, timeout);
  while (!deadline.Passed()) {
    // Each button as last printed, with the line that printed it.
    std::map<std::string, std::pair<int, PrintedElement>> now;
    const std::vector<std::string> lines = m_Game.Lines();
    // Replays the output from its start so that a later untappable line cancels an earlier
    // tappable one. A button still standing but printed before m_Seen is passed over below.
    for (int at = 0; at < static_cast<int>(lines.size()); ++at) {
      std::optional<PrintedElement> element = PrintedElement::Parse(lines[at]);
      if (element && element->kind == "tappable")
        now[element->path] = {at, *element};
      else if (element && element->kind == "untappable")
        now.erase(element->path);
    }
    for (const auto& [name, printed] : now) {
      if (name.find(path) != std::string::npos && printed.first >= m_Seen)
        return printed.second;
    }
    std::this_thread::sleep_for(50ms);
  }
  std::cerr << "no tappable " << path << " in time; the game's last lines:\n" << Recent();
  return std::nullopt;
}

std::string PointerPlayer::Recent() const {
  const std::vector<std::string> lines = m_Game.Lines();
  std::string recent;
  for (size_t at = lines.size() > 30 ? lines.size() - 30 : 0; at < lines.size(); ++at)
    recent += lines[at] + "\n";
  return recent;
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
  // Aims at a point that lies in both rectangles: x from 100 to 300 and from 200 to 400 overlap
  // between 200 and 300, so the taps go to 250. An overlap under 2 pixels either way gives false
  // without a press.
  const int left = std::max(target->x, next.x);
  const int right = std::min(target->x + target->width, next.x + next.width);
  const int top = std::max(target->y, next.y);
  const int bottom = std::min(target->y + target->height, next.y + next.height);
  if (right - left < 2 || bottom - top < 2)
    return false;
  return Run((left + right) / 2, (top + bottom) / 2, BurstActions(taps, gapMs));
}

}  // namespace testsupport
