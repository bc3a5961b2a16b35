// A person's first level, played with the real X pointer: X server -> SDL -> pointer queue ->
// event system -> buttons, in a window drawn in real time.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "support/scene_fixture.h"
#include "window/game_process.h"
#include "window/interface_layout.h"
#include "window/pointer_player.h"
#include "window/saved_prefs.h"

using namespace testsupport;

namespace {

using namespace std::chrono_literals;

TEST(PointerSessionTest, APersonPlaysTheFirstLevelWithTheMouse) {
  testsupport::TempDir save;
  GameProcess game({LT_PROGRAM, "--print-interface", "--size", "720x960", "--save-dir",
                    save.Path().string(), "--data-dir", (testsupport::DataDir()).string()});
  PointerPlayer person(game);
  ASSERT_TRUE(person.found()) << "no game window";

  // The gem tutorial: buy the cheapest first, then the other; the tutorial then starts play.
  ASSERT_EQ(person.Click("Upgrades/Buttons/IncrementalButton[0]"), "DINOS");
  ASSERT_EQ(person.Click("Upgrades/Buttons/IncrementalButton[1]"), "ARCHERS");
  ASSERT_TRUE(person.SawLog("gem tutorial done"));
  ASSERT_TRUE(person.SawLog("phase MAIN_MENU -> GAME"));

  // The coin tutorial stops time until a coin upgrade is bought.
  ASSERT_TRUE(person.SawLog("coin tutorial started"));
  ASSERT_TRUE(person.Click("Upgrades/Buttons/IncrementalButton"));
  ASSERT_TRUE(person.SawLog("coin tutorial done"));

  ASSERT_TRUE(person.SawLog("phase WAIT_TO_SUCCESS -> BONUS", 120s));
  std::optional<std::string> choice = person.Click("Bonus/LeftChoice");
  ASSERT_TRUE(choice);
  ASSERT_TRUE(person.SawLog("phase BONUS -> SUCCESS"));
  ASSERT_TRUE(person.Click("Success/ContinueButton"));
  ASSERT_TRUE(person.SawLog("phase MAIN_MENU -> MAIN_MENU"));
  ASSERT_TRUE(person.Tappable("MainMenu/PlayButton")) << "the next level's menu";
  const int status = game.Stop();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM)
      << "SIGTERM ends the run by itself and says it was cut short; status " << status;
  EXPECT_GE(game.WaitForLine(
                [](const std::string& line) { return line == "legiontrail: stopped by SIGTERM"; },
                std::chrono::seconds(1)),
            0);

  std::map<std::string, int> prefs = ReadPrefs((save.Path() / "prefs.sqlite").string());
  EXPECT_EQ(prefs["Level"], 2);
  EXPECT_EQ(prefs["HardCurrencyTuto"], 1);
  EXPECT_EQ(prefs["SoftCurrencyTuto"], 1);
  // One dino and one archer bought; a unit bonus adds one or two steps to one of them,
  // a gem bonus adds 10 or 20 gems instead.
  const int dinoBonus = prefs["HC_Dino"] - 1;
  const int archerBonus = prefs["HC_Archer"] - 1;
  EXPECT_GE(dinoBonus, 0);
  EXPECT_GE(archerBonus, 0);
  EXPECT_TRUE(dinoBonus == 0 || archerBonus == 0);
  EXPECT_LE(dinoBonus + archerBonus, 2);
  // 50 gems to start, 20 + 25 spent; the kills and the level's reward brought more.
  EXPECT_GT(prefs["HardCurrency"], dinoBonus + archerBonus == 0 ? 15 : 5);
  // The counter on screen at the end shows the saved balance.
  std::string shown;
  for (const PrintedElement& element : DrawnElements(game.Lines())) {
    if (element.kind == "text" && element.path.ends_with("HC/Amount"))
      shown = element.words;
  }
  EXPECT_EQ(shown, std::to_string(prefs["HardCurrency"]));
}

}  // namespace
