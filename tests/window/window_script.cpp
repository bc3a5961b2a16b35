#include "window/window_script.h"

#include <chrono>

#include "window/game_process.h"

namespace testsupport {

engine::WindowOptions ScriptedWindow(const std::string& title) {
  engine::WindowOptions options;
  options.width = 180;
  options.height = 320;
  options.title = title;
  return options;
}

bool RunFramesDuringScript(engine::WindowedDriver& driver, const std::string& title,
                           const std::string& script,
                           const std::function<void(const std::string& stage)>& afterFrame) {
  // xdotool's chatter on stderr is no stage. A game stuck waiting never reads "done": Esc
  // frees it, so the test fails instead of hanging. (A plain sleep would hold off SIGTERM.)
  GameProcess session({"/bin/bash", "-c",
                       "set -e\nexec 2>/dev/null\n"
                       "id=$(timeout 10 xdotool search --sync --onlyvisible --name '" +
                           title +
                           "' | head -1)\n"
                           "root=$(xdotool search --maxdepth 0 '' | head -1)\n"
                           "xdotool windowfocus --sync \"$id\" sleep 0.2\n" +
                           script +
                           "\necho done\nsleep 3 >/dev/null & wait $!\nxdotool key Escape\n"});
  driver.SkipDrawing(true);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string stage;
  while (stage != "done" && std::chrono::steady_clock::now() < deadline && driver.RunFrame()) {
    const std::vector<std::string> lines = session.Lines();
    stage = lines.empty() ? "" : lines.back();
    afterFrame(stage);
  }
  return stage == "done";
}

}  // namespace testsupport
