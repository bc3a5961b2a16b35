#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "window/game_process.h"
#include "window/interface_layout.h"

namespace testsupport {

// Plays through the program's printed buttons with the real X pointer (xdotool), in a
// window wider than 9 : 16, so that every click also goes through the letterbox: the
// 540 x 960 game view stands in the middle with bars of 90 pixels left and right.
class PointerPlayer {
 public:
  static constexpr int kViewLeft = 90;

  explicit PointerPlayer(GameProcess& game);
  bool found() const { return !m_Window.empty(); }

  // Waits for a line containing `words` after the last one this player acted on.
  bool SawLog(const std::string& words, std::chrono::seconds timeout = std::chrono::seconds(60));
  // How many lines from the last one acted on contain `words`.
  int CountLogs(const std::string& words) const;
  // Waits until a button whose path contains `path` can be tapped, as the program printed
  // it after the last line this player acted on: what it printed before may be gone by now
  // (a loaded machine draws the next frame late).
  std::optional<PrintedElement> Tappable(const std::string& path,
                                         std::chrono::seconds timeout = std::chrono::seconds(60));
  // Clicks the button's centre; its label, or nothing on timeout.
  std::optional<std::string> Click(const std::string& path,
                                   std::chrono::seconds timeout = std::chrono::seconds(60));
  // `taps` quick clicks `gapMs` apart on the spot where the button stands once tappable, as
  // an impatient thumb does; true when the pointer did them all.
  bool Burst(const std::string& path, int taps, int gapMs,
             std::chrono::seconds timeout = std::chrono::seconds(60));
  // The same burst aimed where the button overlaps `next`, a button of the screen to come as
  // last printed: the thumb keeps tapping where that screen puts its own. False also when
  // the two do not overlap.
  bool Burst(const std::string& path, const PrintedElement& next, int taps, int gapMs,
             std::chrono::seconds timeout = std::chrono::seconds(60));

 private:
  // The game's last lines, to say where it stood when a wait ran out.
  std::string Recent() const;
  bool Run(const PrintedElement& target, const std::string& actions) const;
  bool Run(int x, int y, const std::string& actions) const;
  static std::string BurstActions(int taps, int gapMs);

  GameProcess& m_Game;
  std::string m_Window;
  int m_Seen = 0;
};

}  // namespace testsupport
