// An impatient thumb at every screen change, with the real X pointer: four taps 250 ms apart
// on a button that leads to another screen change it once, and the screen that comes up takes
// none of the rest, even where its own button lies under the thumb.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/base/save_manager.h"
#include "platform/prefs/preferences.h"
#include "support/program_run.h"
#include "support/scene_fixture.h"
#include "window/game_process.h"
#include "window/pointer_player.h"
#include "window/saved_prefs.h"

using namespace testsupport;

namespace {

using namespace std::chrono_literals;
using game::SaveManager;

constexpr int kTaps = 4;
constexpr int kGapMs = 250;

std::vector<std::string> WindowArguments(const testsupport::TempDir& save) {
  return std::vector<std::string>({LT_PROGRAM, "--print-interface", "--size", "720x960",
                                   "--save-dir", save.Path().string(), "--data-dir",
                                   testsupport::DataDir().string()});
}

std::string Prefs(const testsupport::TempDir& save) {
  return (save.Path() / "prefs.sqlite").string();
}

// After a burst the screen it led to is left alone long enough to show any tap it took.
void LetTheRestLand() {
  std::this_thread::sleep_for(2500ms);
}

TEST(TapBurstTest, ChooseAndContinueEachChangeTheScreenOnceAndSpendNoGems) {
  testsupport::TempDir save;
  // The first level and both tutorials played headless: the window opens on level 2.
  testsupport::ProgramRun firstLevel(testsupport::AutoplayArguments(save.Path(), 1, 3));
  ASSERT_EQ(firstLevel.Wait(), 0) << firstLevel.err();
  GameProcess game(WindowArguments(save));
  PointerPlayer thumb(game);
  ASSERT_TRUE(thumb.found()) << "no game window";
  const std::optional<PrintedElement> play = thumb.Tappable("MainMenu/PlayButton");
  ASSERT_TRUE(play);
  ASSERT_TRUE(thumb.Click("MainMenu/PlayButton"));
  ASSERT_TRUE(thumb.SawLog("phase MAIN_MENU -> GAME"));

  ASSERT_TRUE(thumb.SawLog("phase WAIT_TO_SUCCESS -> BONUS", 180s)) << "level 2 is won";
  ASSERT_TRUE(thumb.Burst("Bonus/LeftChoice", kTaps, kGapMs));
  ASSERT_TRUE(thumb.SawLog("phase BONUS -> SUCCESS"));
  ASSERT_TRUE(thumb.Tappable("Success/ContinueButton"));
  EXPECT_EQ(thumb.CountLogs("phase "), 0) << "the success screen took a tap of the burst";

  const int gems = ReadPrefs(Prefs(save))[SaveManager::c_HardCurrencyKey];
  ASSERT_GT(gems, 0);
  ASSERT_TRUE(thumb.Burst("Success/ContinueButton", *play, kTaps, kGapMs))
      << "CONTINUE covers part of where PLAY comes up";
  ASSERT_TRUE(thumb.SawLog("phase MAIN_MENU -> MAIN_MENU"));
  LetTheRestLand();
  EXPECT_EQ(thumb.CountLogs("phase "), 0) << "the next level's menu took a tap of the burst";
  EXPECT_TRUE(thumb.Tappable("MainMenu/PlayButton")) << "and stays usable";
  game.Stop();
  const std::map<std::string, int> prefs = ReadPrefs(Prefs(save));
  EXPECT_EQ(prefs.at(SaveManager::c_HardCurrencyKey), gems) << "no gem upgrade was bought";
  EXPECT_EQ(prefs.at(SaveManager::c_LevelSaveKey), 3);
}

TEST(TapBurstTest, TryAgainChangesTheScreenOnceAndSpendsNoGems) {
  testsupport::TempDir save;
  // A small army at level 200 loses its first fight.
  ASSERT_TRUE(engine::Preferences::Open(Prefs(save)));
  engine::Preferences::SetInt(SaveManager::c_LevelSaveKey, 200);
  engine::Preferences::SetInt(SaveManager::c_HardCurrencyTutoKey, 1);
  engine::Preferences::SetInt(SaveManager::c_SoftCurrencyTutoKey, 1);
  engine::Preferences::SetInt(SaveManager::c_HardCurrencyKey, 46);
  engine::Preferences::Close();

  GameProcess game(WindowArguments(save));
  PointerPlayer thumb(game);
  ASSERT_TRUE(thumb.found()) << "no game window";
  const std::optional<PrintedElement> play = thumb.Tappable("MainMenu/PlayButton");
  ASSERT_TRUE(play);
  ASSERT_TRUE(thumb.Click("MainMenu/PlayButton"));
  ASSERT_TRUE(thumb.SawLog("phase WAIT_TO_FAILURE -> FAILURE", 180s));
  ASSERT_TRUE(thumb.Burst("Failure/ContinueButton", *play, kTaps, kGapMs))
      << "TRY AGAIN covers part of where PLAY comes up";
  ASSERT_TRUE(thumb.SawLog("phase MAIN_MENU -> MAIN_MENU"));
  LetTheRestLand();
  EXPECT_EQ(thumb.CountLogs("phase "), 0) << "the replay's menu took a tap of the burst";
  game.Stop();
  const std::map<std::string, int> prefs = ReadPrefs(Prefs(save));
  EXPECT_EQ(prefs.at(SaveManager::c_HardCurrencyKey), 46);
  EXPECT_EQ(prefs.at(SaveManager::c_LevelSaveKey), 200);
}

}  // namespace
