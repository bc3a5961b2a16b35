#pragma once

namespace engine {
class WindowedDriver;
}

namespace app {

// Sound waits while the window does (minimised, in the background, a hidden page) and goes
// on with it. For the driver's whole life.
void PauseSoundWithWindow(engine::WindowedDriver& driver);

}  // namespace app
