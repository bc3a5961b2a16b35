/*
 * Forwards each pause change that the window driver reports to the audio's pause switch.
 */
#include "app/window_sound.h"

#include "platform/audio/audio.h"
#include "platform/render/windowed_driver.h"

namespace app {

void PauseSoundWithWindow(engine::WindowedDriver& driver) {
  driver.onPausedChanged.Add(&driver, [](bool paused) { engine::Audio::SetPaused(paused); });
}

}  // namespace app
