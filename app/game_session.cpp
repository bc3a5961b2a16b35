/*
 * Carries a run from its options to its exit code. StartGame brings up the services, checks the
 * data, takes the save folder and loads the first scene; a loop then runs frames until the run is
 * over or a stop signal arrives; EndGame checks that progress was saved and shuts everything down.
 * Each refusal inside StartGame has already called StopGame, so its callers just return the code.
 * RunGame joins these parts for headless and windowed runs.
 */
#include "app/game_session.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/autoplay_player.h"
#include "app/data_check.h"
#include "app/interface_printout.h"
#include "app/render_setup.h"
#include "app/stop_signals.h"
#include "app/window_sound.h"
#include "app/windowed_run.h"
#include "game/flow/game_manager.h"
#include "game/flow/preload.h"
#include "game/game_types.h"
#include "platform/assets/asset_database.h"
#include "platform/audio/audio.h"
#include "platform/audio/mixer_audio_sink.h"
#include "platform/core/browser.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/loop/frame_loop.h"
#include "platform/loop/time.h"
#include "platform/math/random.h"
#include "platform/prefs/pref_path.h"
#include "platform/prefs/preferences.h"
#include "platform/prefs/save_folder_lock.h"
#include "platform/render/render_error.h"
#include "platform/render/windowed_driver.h"
#include "platform/services/analytics.h"
#include "platform/services/json_lines_analytics_sink.h"

namespace app {
namespace {

// Holds the lock for the whole session; StopGame releases it.
std::unique_ptr<engine::SaveFolderLock>& SaveLock() {
  static std::unique_ptr<engine::SaveFolderLock> lock;
  return lock;
}

bool OpenSaveFolder(const std::string& requested) {
  std::filesystem::path folder = requested.empty()
                                     ? std::filesystem::path(engine::DefaultPreferenceDirectory())
                                     : std::filesystem::path(requested);
  std::error_code error;
  // The error_code form does not throw. The directory test below decides, and the error only adds
  // detail to the message.
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder)) {
    std::cerr << "legiontrail: the save folder " << folder << " is not a folder"
              << (error ? " (" + error.message() + ")" : std::string()) << '\n';
    return false;
  }
  // The lock is taken before the preference store opens, so a second copy is turned away before it
  // touches the file. Only TakenElsewhere refuses; any other outcome goes on.
  if (engine::SaveFolderLock::Take(folder.string(), SaveLock()) ==
      engine::SaveFolderLock::Outcome::TakenElsewhere) {
    std::cerr << "legiontrail: the game is already running with the save in " << folder
              << "; close that copy first, or give this one another --save-dir\n";
    return false;
  }
  // The store has said which file failed and why.
  if (!engine::Preferences::Open((folder / "prefs.sqlite").string()))
    return false;
  engine::Analytics::SetSink(
      std::make_unique<engine::JsonLinesAnalyticsSink>((folder / "analytics.jsonl").string()));
  return true;
}

void InstallScenes() {
  engine::SceneManager::SetBuildList({"Boot", "Game"});
  // Scenes are built from the data folder by name, so UseSoundDataFolder must have set the root
  // before the first load.
  engine::SceneManager::SetLoader(
      [](engine::Scene& scene) { engine::AssetDatabase::BuildScene(scene, scene.name()); });
}

// Autoplay plays level attempts: a scene that neither holds a level nor leads to one would
// keep it waiting for ever.
bool LeadsToALevel(const std::string& scene) {
  // A throwaway scene, gone on return and never handed to the SceneManager.
  engine::Scene inert(scene, -1, false);
  engine::AssetDatabase::BuildScene(inert, scene);
  return inert.FindObjectOfType<game::GameManager>() || inert.FindObjectOfType<game::Preload>();
}

// A run that a signal cut short says so and how far it came; its exit code is the signal's.
int CutShortBy(int signal, const AutoplayReport* report, int attempts) {
  // The report is null for runs that play no attempts, and the message then names just the signal.
  std::cerr << "legiontrail: stopped by " << SignalName(signal);
  if (report)
    std::cerr << " after " << report->attempts.size() << " of " << attempts
              << " attempts; the report covers those";
  std::cerr << '\n';
  return StoppedExitCode(signal);
}

// Plays until the player is done; the report goes to stdout, logs stay on stderr.
int Autoplay(const RunOptions& options, engine::HeadlessDriver& driver) {
  AutoplayPlayer player(options.autoplay);
  player.report().seed = options.seed.value_or(engine::Random::DefaultSeed);
  // The signal is tested first, so after a stop no further taps are queued. The loop then falls
  // through to the report, which covers the attempts that had ended.
  while (!StopSignal() && player.AfterFrame()) {
    // Reaching the frame limit is a normal end: the report is written and the code is 0.
    if (options.frames && driver.frames() >= *options.frames)
      break;
    // A stuck attempt returns at once, before anything goes to stdout.
    if (player.GiveUpWhenStuck())
      return 1;
    driver.RunFrames(1);
  }
  const AutoplayReport& report = player.FinalReport(driver.frames());
  report.Write(options.report, std::cout);
  if (StopSignal())
    return CutShortBy(StopSignal(), &report, options.autoplay);
  return 0;
}

int RunFrames(const RunOptions& options) {
  engine::HeadlessDriver driver;
  if (options.autoplay > 0)
    return Autoplay(options, driver);
  // Without a frame limit this runs until a stop signal.
  while (!StopSignal() && (!options.frames || driver.frames() < *options.frames))
    driver.RunFrames(1);
  if (StopSignal())
    return CutShortBy(StopSignal(), nullptr, 0);
  return 0;
}

// Plays in the window until the run is over.
int RunWindowed(const RunOptions& options, engine::WindowedDriver& driver) {
  WindowedRun run(options, driver);
  while (!StopSignal() && run.Step()) {
  }
  const int exitCode = run.Finish();
  // A failure code from Finish outranks the signal's own code.
  if (exitCode == 0 && StopSignal())
    return CutShortBy(StopSignal(), run.report(), options.autoplay);
  return exitCode;
}

// A run whose progress was not kept has not done its job, even if it played to the end.
int FailIfProgressWasLost(int exitCode) {
  // Commits first, so that a failure of this last write shows in SaveProblem too.
  engine::Preferences::CommitBeforeQuit();
  if (engine::Preferences::SaveProblem().empty())
    return exitCode;
  std::cerr << "legiontrail: this session's progress was not saved to '"
            << engine::Preferences::Path() << "'\n";
  // An earlier failure keeps its code: 0 becomes 1, but 2 stays 2.
  return exitCode == 0 ? 1 : exitCode;
}

int RefuseBadData(const engine::DataError& error) {
  std::cerr << "legiontrail: bad data: " << error.what() << '\n';
  StopGame();
  return 2;
}

}  // namespace

std::optional<int> StartGame(const RunOptions& options) {
  game::RegisterGameTypes(engine::TypeRegistry::Global());
  engine::Time::Reset();
  engine::Input::Reset();
  // Seeding before the data check does no harm, as the check puts the generator's state back.
  if (options.seed)
    engine::Random::InitState(*options.seed);
  if (options.developerKeys)
    game::GameManager::developerKeys = true;
  // Headless runs never touch the sound device; a browser opens it at the first tap.
  if (!options.headless && !kInBrowser)
    engine::Audio::SetSink(engine::MixerAudioSink::Open());
  try {
    // Refused data must not leave a save folder behind that the player never played in.
    if (UseSoundDataFolder(options.dataDir, std::cerr) < 0) {
      std::cerr << "legiontrail: the designer data above is unsound; not starting\n";
      StopGame();
      return 2;
    }
    // Needs the data root set above to build the scene, and comes before OpenSaveFolder so that a
    // refusal creates no folder.
    if (options.autoplay > 0 && !LeadsToALevel(options.scene)) {
      std::cerr << "legiontrail: --autoplay: the scene \"" << options.scene
                << "\" has no level to play (expected the boot scene or a scene with a "
                   "GameManager, such as Game)\n";
      StopGame();
      return 2;
    }
    if (!OpenSaveFolder(options.saveDir)) {
      StopGame();
      return 1;
    }
    InstallScenes();
    engine::SceneManager::LoadSceneNow(options.scene);
  } catch (const engine::DataError& error) {
    return RefuseBadData(error);
  }
  return std::nullopt;
}

int EndGame(int exitCode) {
  // Must precede StopGame, which closes the preferences this reads.
  exitCode = FailIfProgressWasLost(exitCode);
  StopGame();
  return exitCode;
}

void StopGame() {
  // Scenes go first, while the services they may use are still up. The lock goes last, after the
  // store is closed, so that another copy cannot take the folder while it is open. StartGame also
  // calls this when it refuses, before some of these were set up.
  engine::SceneManager::Shutdown();
  engine::Audio::Shutdown();
  engine::Analytics::Shutdown();
  engine::Preferences::Close();
  SaveLock().reset();
}

int RunGame(const RunOptions& options) {
  if (options.headless) {
    InstallStopSignals();
    if (std::optional<int> refused = StartGame(options))
      return *refused;
    int exitCode = 0;
    try {
      exitCode = RunFrames(options);
    } catch (const engine::DataError& error) {
      // Leaves without EndGame: bad data shuts down and returns 2 with no check of the progress.
      return RefuseBadData(error);
    }
    return EndGame(exitCode);
  }

  // The window comes first: the scenes lay out for the screen it shows.
  std::unique_ptr<engine::WindowedDriver> driver;
  try {
    engine::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.worldScalePercent = options.worldScalePercent;
    driver = std::make_unique<engine::WindowedDriver>(window);
    InstallRenderPasses(driver->renderer(), options);
    PauseSoundWithWindow(*driver);
  } catch (const engine::NoDisplayError& error) {
    std::cerr
        << "legiontrail: " << error.what()
        << "; to play without a window: scripts/play --headless --autoplay 10 --report text\n";
    return 1;
  } catch (const engine::RenderError& error) {
    std::cerr << "legiontrail: " << error.what() << '\n';
    return 1;
  }
  InstallStopSignals();
  if (std::optional<int> refused = StartGame(options))
    return *refused;
  int exitCode = 0;
  try {
    exitCode = RunWindowed(options, *driver);
  } catch (const engine::DataError& error) {
    return RefuseBadData(error);
  } catch (const engine::RenderError& error) {
    std::cerr << "legiontrail: " << error.what() << '\n';
    // Unlike bad data, a render error still passes through EndGame, so progress is committed
    // before the run fails.
    exitCode = 1;
  }
  exitCode = EndGame(exitCode);
  // The window goes after the scenes and services. The early returns keep that order too, as the
  // driver is destroyed on leaving the function.
  driver.reset();
  return exitCode;
}

}  // namespace app
