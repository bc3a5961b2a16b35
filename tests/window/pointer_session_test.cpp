// A person's first level, played with the real X pointer: X server -> SDL -> pointer queue ->
// event system -> buttons, in a window drawn in real time.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "support/scene_fixture.h"
#include "window/game_process.h"
#include "window/interface_layout.h"

namespace {

using namespace std::chrono_literals;

std::map<std::string, int> ReadPrefs(const std::string& file) {
  std::map<std::string, int> prefs;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr) == SQLITE_OK) {
      while (sqlite3_step(rows) == SQLITE_ROW)
        prefs[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
            sqlite3_column_int(rows, 1);
    }
    sqlite3_finalize(rows);
  }
  sqlite3_close(db);
  return prefs;
}

// A window wider than 9 : 16, so that every click also goes through the letterbox: the
// 540 x 960 game view stands in the middle with bars of 90 pixels left and right.
constexpr int kViewLeft = 90;

// Plays through the program's printed buttons with xdotool.
class Player {
 public:
  explicit Player(GameProcess& game) : m_Game(game) {
    m_Window = CommandOutput("xdotool search --sync --onlyvisible --name 'Legion Trail' | head -1");
    while (!m_Window.empty() && (m_Window.back() == '\n' || m_Window.back() == ' '))
      m_Window.pop_back();
  }
  bool found() const { return !m_Window.empty(); }

  // Waits for a line containing `words` after the last one this player acted on.
  bool SawLog(const std::string& words, std::chrono::seconds timeout = 60s) {
    int at = m_Game.WaitForLine(
        [&](const std::string& line) { return line.find(words) != std::string::npos; }, timeout,
        m_Seen);
    if (at >= 0)
      m_Seen = at + 1;
    return at >= 0;
  }

  // Waits until a button whose path contains `path` can be tapped, as the program last
  // printed; a short pause first lets the printout catch up with the log.
  std::optional<PrintedElement> Tappable(const std::string& path,
                                         std::chrono::seconds timeout = 60s) {
    std::this_thread::sleep_for(300ms);
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      std::map<std::string, PrintedElement> now;
      for (const std::string& line : m_Game.Lines()) {
        std::optional<PrintedElement> element = PrintedElement::Parse(line);
        if (element && element->kind == "tappable")
          now[element->path] = *element;
        else if (element && element->kind == "untappable")
          now.erase(element->path);
      }
      for (const auto& [name, element] : now) {
        if (name.find(path) != std::string::npos)
          return element;
      }
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }

  // Clicks the button's centre with the real pointer; its label, or nothing on timeout.
  std::optional<std::string> Click(const std::string& path, std::chrono::seconds timeout = 60s) {
    std::optional<PrintedElement> target = Tappable(path, timeout);
    if (!target)
      return std::nullopt;
    std::string command = "xdotool mousemove --window " + m_Window + " " +
                          std::to_string(target->centreX() + kViewLeft) + " " +
                          std::to_string(target->centreY()) +
                          " sleep 0.05 mousedown 1 sleep 0.1 mouseup 1 sleep 0.05";
    if (std::system(command.c_str()) != 0)
      return std::nullopt;
    return target->words;
  }

 private:
  GameProcess& m_Game;
  std::string m_Window;
  int m_Seen = 0;
};

TEST(PointerSessionTest, APersonPlaysTheFirstLevelWithTheMouse) {
  testsupport::TempDir save;
  GameProcess game({LT_PROGRAM, "--print-interface", "--size", "720x960", "--save-dir",
                    save.Path().string(), "--data-dir", (testsupport::DataDir()).string()});
  Player person(game);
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
