/*
 * Steps a windowed game until the frame limit, the driver or the autoplay player ends it. Step
 * records in two flags whether the player got stuck and whether the screenshot was requested;
 * Finish reads both, so it belongs after the last Step.
 */
#include "app/windowed_run.h"

#include <iostream>

#include "platform/core/scene_manager.h"
#include "platform/math/random.h"
#include "platform/render/windowed_driver.h"

namespace app {

WindowedRun::WindowedRun(const RunOptions& options, engine::WindowedDriver& driver)
    : m_Options(options), m_Driver(driver) {
  const bool scripted = options.autoplay > 0 || !options.screenshot.empty();
  if (scripted)
    driver.UseFixedStep(1.0f / 60.0f);
  if (options.autoplay > 0) {
    m_Player = std::make_unique<AutoplayPlayer>(options.autoplay);
    m_Player->report().seed = options.seed.value_or(engine::Random::DefaultSeed);
  }
  if (options.printInterface)
    m_Printout = std::make_unique<InterfacePrintout>(std::cout);
}

bool WindowedRun::Step() {
  if (m_Player && !m_Player->AfterFrame())
    return false;
  if (m_Options.frames && m_Driver.frames() >= *m_Options.frames)
    return false;
  if (m_Player && m_Player->GiveUpWhenStuck()) {
    m_Stuck = true;
    return false;
  }
  // The coming frame is number frames() + 1: with --frames 10 the capture is requested once 9
  // frames have run.
  if (!m_Options.screenshot.empty() && m_Options.frames &&
      m_Driver.frames() + 1 == *m_Options.frames) {
    m_Driver.CaptureNextFrame(m_Options.screenshot);
    m_Captured = true;
  }
  if (!m_Driver.RunFrame())
    return false;
  if (m_Printout)
    m_Printout->AfterFrame(*engine::SceneManager::GetActiveScene(), m_Driver.frames());
  return true;
}

int WindowedRun::Finish() {
  // A stuck run skips the screenshot, the printout and the report.
  if (m_Stuck)
    return 1;
  // Reached without --frames, or when the run ended before frame N was due.
  if (!m_Options.screenshot.empty() && !m_Captured)
    m_Driver.CaptureNow(m_Options.screenshot);
  PrintDrawn();
  if (m_Player)
    m_Player->FinalReport(m_Driver.frames()).Write(m_Options.report, std::cout);
  return 0;
}

void WindowedRun::PrintDrawn() {
  if (m_Printout)
    m_Printout->PrintDrawn(*engine::SceneManager::GetActiveScene());
}

}  // namespace app
