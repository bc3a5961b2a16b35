#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay_player.h"
#include "app/game_session.h"
#include "platform/loop/frame_loop.h"
#include "platform/prefs/preferences.h"

namespace bench {

// A save folder of its own for one benchmark run, removed afterwards.
class ScratchSave {
 public:
  // `keys` are written before the game opens the save.
  explicit ScratchSave(const std::vector<std::pair<std::string, int>>& keys = {}) {
    std::random_device entropy;
    m_Path = std::filesystem::temp_directory_path() /
             ("legiontrail-bench-" + std::to_string(entropy()) + std::to_string(entropy()));
    std::filesystem::create_directories(m_Path);
    if (keys.empty())
      return;
    engine::Preferences::Open((m_Path / "prefs.sqlite").string());
    for (const auto& [key, value] : keys)
      engine::Preferences::SetInt(key, value);
    engine::Preferences::Close();
  }
  ~ScratchSave() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  ScratchSave(const ScratchSave&) = delete;
  ScratchSave& operator=(const ScratchSave&) = delete;

  std::string Path() const { return m_Path.string(); }

 private:
  std::filesystem::path m_Path;
};

// The command line `--headless --seed S --save-dir SAVE` on the shipped data.
inline app::RunOptions HeadlessOptions(const ScratchSave& save, std::uint32_t seed) {
  app::RunOptions options;
  options.headless = true;
  options.seed = seed;
  options.saveDir = save.Path();
  options.dataDir = LT_SOURCE_DIR "/data";
  return options;
}

// Frames until the player has seen its last result screen; false when an attempt never
// ended.
inline bool Play(app::AutoplayPlayer& player, engine::HeadlessDriver& driver) {
  while (player.AfterFrame()) {
    if (player.IsStuck())
      return false;
    driver.RunFrames(1);
  }
  return true;
}

}  // namespace bench
