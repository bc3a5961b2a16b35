#pragma once

#include <memory>

#include "app/autoplay_player.h"
#include "app/interface_printout.h"
#include "app/run_options.h"

namespace engine {
class WindowedDriver;
}

namespace app {

// A run in the window, one frame per Step: the desktop calls it in a loop, the browser once
// per animation frame. Scripted runs (--autoplay, --screenshot) step the game by a fixed
// 1/60 s like the headless driver, so frame N is the same picture every time.
class WindowedRun {
 public:
  WindowedRun(const RunOptions& options, engine::WindowedDriver& driver);

  // Runs one frame; false once the run is over (the frame is then not run).
  bool Step();
  // Writes what the run owes at its end (the screenshot, the interface, the report) and
  // returns the exit code: 1 when an autoplay attempt never ended.
  int Finish();
  // With --print-interface: prints every label and picture drawn now.
  void PrintDrawn();
  // The autoplay report so far; null without --autoplay.
  const AutoplayReport* report() { return m_Player ? &m_Player->report() : nullptr; }

 private:
  const RunOptions& m_Options;
  engine::WindowedDriver& m_Driver;
  std::unique_ptr<AutoplayPlayer> m_Player;
  std::unique_ptr<InterfacePrintout> m_Printout;
  bool m_Captured = false;
  bool m_Stuck = false;
};

}  // namespace app
