#pragma once

#include <functional>
#include <string>

#include "platform/render/windowed_driver.h"

namespace testsupport {

// A small window whose script-driven frames draw nothing: only the driver is under test.
engine::WindowOptions ScriptedWindow(const std::string& title);

// Runs the driver's frames while a bash script plays with its window through xdotool, as a
// person at the desktop would. The script finds the window by `title` and focuses it first;
// "$id" is the window, "$root" the root window. What the script echoes is the stage it has
// reached, handed to `afterFrame` with every frame. True once the script has ended well.
bool RunFramesDuringScript(engine::WindowedDriver& driver, const std::string& title,
                           const std::string& script,
                           const std::function<void(const std::string& stage)>& afterFrame);

}  // namespace testsupport
