// The game in a web page. Before main runs, the page (web/page.js) has loaded the save
// folder from the browser's storage; it passes the page address's `arg` values as the
// command line. The browser then calls one frame per animation frame.
#include <emscripten.h>

#include <iostream>
#include <memory>

#include "app/data_check.h"
#include "app/game_session.h"
#include "app/render_setup.h"
#include "app/run_options.h"
#include "app/window_sound.h"
#include "app/windowed_run.h"
#include "platform/assets/data_error.h"
#include "platform/audio/audio.h"
#include "platform/audio/mixer_audio_sink.h"
#include "platform/render/render_error.h"
#include "platform/render/windowed_driver.h"

namespace {

// The folder the page keeps in IndexedDB.
constexpr const char* kSaveFolder = "/save";

struct PageGame {
  app::RunOptions options;
  std::unique_ptr<engine::WindowedDriver> driver;
  std::unique_ptr<app::WindowedRun> run;
  engine::MixerAudioSink* sound = nullptr;  // owned by engine::Audio
  bool soundTried = false;
  bool over = false;
};

// Lives as long as the page.
PageGame& Game() {
  static PageGame game;
  return game;
}

void End(int exitCode) {
  PageGame& game = Game();
  emscripten_cancel_main_loop();
  game.over = true;
  game.sound = nullptr;
  exitCode = app::EndGame(exitCode);
  game.run.reset();
  game.driver.reset();
  std::cout << "legiontrail: the game is over (exit status " << exitCode << ")" << std::endl;
}

void Frame() {
  PageGame& game = Game();
  try {
    if (!game.run->Step()) {
      End(game.run->Finish());
      return;
    }
  } catch (const engine::DataError& error) {
    std::cerr << "legiontrail: bad data: " << error.what() << std::endl;
    End(2);
    return;
  } catch (const engine::RenderError& error) {
    std::cerr << "legiontrail: " << error.what() << std::endl;
    End(1);
    return;
  }
  if (game.sound)
    game.sound->RenderWaitingSound();
}

int StartInPage() {
  PageGame& game = Game();
  try {
    engine::WindowOptions window;
    window.width = game.options.windowWidth;
    window.height = game.options.windowHeight;
    window.worldScalePercent = game.options.worldScalePercent;
    game.driver = std::make_unique<engine::WindowedDriver>(window);
    app::InstallRenderPasses(game.driver->renderer(), game.options);
    app::PauseSoundWithWindow(*game.driver);
  } catch (const engine::RenderError& error) {
    std::cerr << "legiontrail: " << error.what() << std::endl;
    return 1;
  }
  if (std::optional<int> refused = app::StartGame(game.options))
    return *refused;
  game.run = std::make_unique<app::WindowedRun>(game.options, *game.driver);
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}

}  // namespace

// The page calls this at the player's first tap: browsers let a page sound only after a
// gesture. A page without sound says so once and plays on silently.
extern "C" EMSCRIPTEN_KEEPALIVE void StartSound() {
  PageGame& game = Game();
  if (game.over || !game.run || game.soundTried)
    return;
  game.soundTried = true;
  std::unique_ptr<engine::MixerAudioSink> sink =
      engine::MixerAudioSink::Open(engine::MixerAudioSink::Synthesis::BetweenFrames);
  game.sound = sink.get();
  if (sink)
    engine::Audio::SetSink(std::move(sink));
}

// With --print-interface, the page's tests ask where everything is drawn at a moment.
extern "C" EMSCRIPTEN_KEEPALIVE void PrintDrawnInterface() {
  PageGame& game = Game();
  if (game.run)
    game.run->PrintDrawn();
}

int main(int argc, char** argv) {
  PageGame& game = Game();
  if (auto exitCode = app::ParseCommandLine(argc, argv, game.options, std::cout, std::cerr))
    return *exitCode;
  if (game.options.saveDir.empty())
    game.options.saveDir = kSaveFolder;
  if (game.options.validateData)
    return app::CheckDataFolder(game.options.dataDir, std::cout);
  // Headless runs (the same simulation as the desktop's) run to their end at once.
  if (game.options.headless)
    return app::RunGame(game.options);
  const int refused = StartInPage();
  if (refused != 0)
    std::cerr << "legiontrail: the game could not start (exit status " << refused << ")"
              << std::endl;
  return refused;
}
