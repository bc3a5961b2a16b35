#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/scene.h"
#include "platform/loop/frame_loop.h"
#include "support/scratch_directory.h"

namespace testsupport {

// A fresh headless world for one test: clock, input and random reset, an empty running
// scene (or one loaded from the data folder), and a driver that steps frames.
class SceneFixture {
 public:
  explicit SceneFixture(std::uint32_t seed = 1);
  ~SceneFixture();

  engine::Scene& scene();
  engine::GameObject* Create(const std::string& name, engine::Transform* parent = nullptr);
  // Loads scenes/<name>.json of the data folder as the running scene.
  void Load(const std::string& name);

  void Step(int frames = 1) { driver.RunFrames(frames); }
  void RunGameSeconds(float seconds) { driver.RunGameSeconds(seconds); }
  // One tap off every element, in one frame: the program has been tapped, so screens shown
  // from now on guard against taps in flight, as they do after a player's first tap.
  void TapOutside();
  engine::HeadlessDriver driver;
};

// The repository's data folder.
std::filesystem::path DataDir();

using TempDir = testsupport::ScratchDirectory;

}  // namespace testsupport
