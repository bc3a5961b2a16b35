// The sound a player hears, caught by SDL's file-writing audio driver while the first
// level plays in a real window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/feel/sound_preference.h"
#include "platform/prefs/preferences.h"
#include "support/scene_fixture.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

// Plays the first level with the built-in player on a save past both tutorials and with no
// gems to spend, so the fight makes nearly all of the sound; returns the device's output.
std::string Program() {
  return std::string(LT_PROGRAM) + " --data-dir " + LT_SOURCE_DIR + "/data";
}

std::vector<std::int16_t> PlayFirstLevel(bool muted) {
  testsupport::TempDir dir;
  const std::string save = (dir.Path() / "save").string();
  std::filesystem::create_directories(save);
  engine::Preferences::Open(save + "/prefs.sqlite");
  engine::Preferences::SetInt("HardCurrencyTuto", 1);
  engine::Preferences::SetInt("SoftCurrencyTuto", 1);
  engine::Preferences::SetInt("HardCurrency", 0);
  engine::Preferences::SetInt(game::SoundPreference::c_SoundMutedKey, muted ? 1 : 0);
  engine::Preferences::Close();
  const std::string output = (dir.Path() / "sound.raw").string();
  const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + output + " " + Program() +
                              " --autoplay 1 --seed 3 --save-dir " + save + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream file(output, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
  std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
  std::copy_n(bytes.data(), samples.size() * sizeof(std::int16_t),
              reinterpret_cast<char*>(samples.data()));
  return samples;
}

// Tenths of a second whose loudest sample passes `level` of full scale.
int LoudTenths(const std::vector<std::int16_t>& samples, float level) {
  const size_t tenth = kRate * kChannels / 10;
  int loud = 0;
  for (size_t start = 0; start < samples.size(); start += tenth) {
    const auto end =
        samples.begin() + static_cast<std::ptrdiff_t>(std::min(start + tenth, samples.size()));
    const auto [low, high] =
        std::minmax_element(samples.begin() + static_cast<std::ptrdiff_t>(start), end);
    loud += std::max(-static_cast<int>(*low), static_cast<int>(*high)) > level * 32767;
  }
  return loud;
}

TEST(SoundOutputTest, TheFightIsHeardAndAMutedGameIsSilent) {
  const std::vector<std::int16_t> heard = PlayFirstLevel(false);
  ASSERT_GT(heard.size(), static_cast<size_t>(kRate * kChannels)) << "less than a second";
  // The music alone stays below a fifth of full scale; hits, shots, deaths and coins rise
  // above it again and again.
  EXPECT_GE(LoudTenths(heard, 0.2f), 5);

  const std::vector<std::int16_t> muted = PlayFirstLevel(true);
  ASSERT_GT(muted.size(), static_cast<size_t>(kRate * kChannels));
  EXPECT_TRUE(std::all_of(muted.begin(), muted.end(), [](std::int16_t s) { return s == 0; }));
}

TEST(SoundOutputTest, WithoutASoundDeviceTheGamePlaysOnAndSaysSoOnce) {
  testsupport::TempDir dir;
  const std::string log = (dir.Path() / "stderr.txt").string();
  // ALSA asked for a device that is not there: the sound library's own complaints must not
  // reach the player either.
  const std::string command = "SDL_AUDIODRIVER=alsa AUDIODEV=no_such_device " + Program() +
                              " --frames 30 --screenshot " + (dir.Path() / "menu.png").string() +
                              " --save-dir " + (dir.Path() / "save").string() + " 2>" + log +
                              " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream file(log);
  std::vector<std::string> said;
  std::string everything;
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("[info]", 0) != 0) {
      said.push_back(line);
      everything += line + "\n";
    }
  }
  ASSERT_EQ(said.size(), 1u) << everything;
  EXPECT_NE(said.front().find("no sound device"), std::string::npos) << said.front();
  EXPECT_NE(said.front().find("playing silently"), std::string::npos) << said.front();
}

}  // namespace
