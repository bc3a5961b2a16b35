// Pictures of the interface, checked where it matters: labels readable over whatever lies
// behind them, the gem counter's digits, the bonus reels clipped to their windows. The
// program prints where it drew each element (--print-interface); no stored pictures.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "support/scene_fixture.h"
#include "window/game_process.h"
#include "window/interface_layout.h"
#include "window/picture.h"

using namespace testsupport;

namespace {

using namespace std::chrono_literals;

// What one finished run leaves to be checked. The picture stays empty, 0 wide, when RunGame was
// given no png path or the file could not be loaded.
struct Shot {
  Picture picture;
  std::vector<std::string> lines;
  std::vector<PrintedElement> drawn;

  // Gives the first match in drawing order, or null when there is none. The pointer leads into
  // drawn, so it holds only while the Shot lives and that vector is left alone.
  const PrintedElement* Find(const std::string& kind, const std::string& pathEnd) const {
    for (const PrintedElement& element : drawn) {
      if (element.kind == kind && element.path.ends_with(pathEnd))
        return &element;
    }
    return nullptr;
  }
};

std::vector<std::string> Command(const std::string& save,
                                 const std::vector<std::string>& arguments) {
  std::vector<std::string> command{LT_PROGRAM,   "--print-interface",
                                   "--save-dir", save,
                                   "--data-dir", testsupport::DataDir().string()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

// Plays until a button whose path ends so first becomes tappable and stops the program
// there: the frame after which it did, or -1 if the run ended first.
int FrameTappable(const std::string& save, const std::vector<std::string>& arguments,
                  const std::string& pathEnd) {
  GameProcess game(Command(save, arguments));
  // The wait gives the index of the matching line, or a negative number when none came; the index
  // is used again on the full list of lines below.
  const int at = game.WaitForLine(
      [&](const std::string& line) {
        std::optional<PrintedElement> element = PrintedElement::Parse(line);
        return element && element->kind == "tappable" && element->path.ends_with(pathEnd);
      },
      240s);
  game.Stop();
  const std::vector<std::string> lines = game.Lines();
  // Walks back from the button's line to the nearest frame line above it: "frame 412" gives 412,
  // as the first six characters are cut off. When nothing was found the loop does not run at all.
  for (int line = at; line >= 0; --line) {
    if (lines[line].starts_with("frame "))
      return std::stoi(lines[line].substr(6));
  }
  return -1;
}

Shot RunGame(const std::string& save, std::vector<std::string> arguments,
             const std::string& png = "") {
  std::vector<std::string> command = Command(save, arguments);
  if (!png.empty()) {
    command.push_back("--screenshot");
    command.push_back(png);
  }
  GameProcess game(command);
  // ASSERT macros need a function that returns void, so a bad exit is only recorded here and the
  // lines are still gathered for the checks that follow.
  EXPECT_EQ(game.Wait(240s), 0);
  Shot shot;
  shot.lines = game.Lines();
  shot.drawn = DrawnElements(shot.lines);
  if (!png.empty())
    shot.picture = Picture::Load(png);
  return shot;
}

// Fills the save folder's database and so has to run before the game is started on that folder.
// Values for keys not named here are left as they are.
void WritePrefs(const std::filesystem::path& folder, const std::map<std::string, int>& values) {
  std::filesystem::create_directories(folder);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "prefs.sqlite").string().c_str(), &db), SQLITE_OK);
  sqlite3_exec(db,
               "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER)",
               nullptr, nullptr, nullptr);
  for (const auto& [key, value] : values) {
    sqlite3_stmt* insert = nullptr;
    // The key is the table's primary key, so a key already stored has its row replaced instead of
    // failing the insert.
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?, ?)", -1, &insert, nullptr);
    // SQLite counts parameters from 1, and SQLITE_TRANSIENT makes it take its own copy of the
    // text.
    sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, value);
    sqlite3_step(insert);
    sqlite3_finalize(insert);
  }
  sqlite3_close(db);
}

// Brightness as the eye weighs it, green most and blue least. The weights add up to 1, so white
// gives 1 and pure red about 0.21.
float Luminance(Picture::Rgb p) {
  return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b;
}

// Sorted from dark to bright, so that callers can pick a percentile by index. The rectangle is cut
// to the picture first, because At would otherwise repeat edge pixels for points outside; a
// rectangle wholly outside gives an empty list.
std::vector<float> Luminances(const Picture& picture, int x0, int y0, int x1, int y1) {
  std::vector<float> values;
  for (int y = std::max(0, y0); y < std::min(picture.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(picture.width, x1); ++x)
      values.push_back(Luminance(picture.At(x, y)));
  }
  std::sort(values.begin(), values.end());
  return values;
}

// Readable: inside the label's rectangle its letters show in their own colour, and the
// letters and their outline stand apart (the brightest and darkest hundredth differ a lot).
void ExpectReadable(const Shot& shot, const std::string& pathEnd) {
  const PrintedElement* label = shot.Find("text", pathEnd);
  ASSERT_TRUE(label) << pathEnd << " not drawn";
  // The hash and three pairs of hex digits make seven characters. A label without a colour has to
  // stop here, since the number parsing below would throw on it.
  ASSERT_EQ(label->colour.size(), 7u) << pathEnd;
  // "#ff8000" becomes 1, about 0.5 and 0, the same 0 to 1 scale as the picture's pixels.
  const Picture::Rgb own{std::stoi(label->colour.substr(1, 2), nullptr, 16) / 255.0f,
                         std::stoi(label->colour.substr(3, 2), nullptr, 16) / 255.0f,
                         std::stoi(label->colour.substr(5, 2), nullptr, 16) / 255.0f};
  int lettersInTheirColour = 0;
  for (int y = label->y; y < label->y + label->height; ++y) {
    for (int x = label->x; x < label->x + label->width; ++x) {
      Picture::Rgb p = shot.picture.At(x, y);
      // The three channel differences are added up, so a pixel 0.05 off in each still counts
      // (0.15) while one 0.1 off in each does not (0.3). The comparison adds 1 or 0.
      lettersInTheirColour +=
          std::abs(p.r - own.r) + std::abs(p.g - own.g) + std::abs(p.b - own.b) < 0.2f;
    }
  }
  // More than a hundredth of the rectangle has to match: a label of 200 x 50 pixels needs over 100
  // of them.
  EXPECT_GT(lettersInTheirColour, label->width * label->height / 100)
      << pathEnd << " \"" << label->words << "\" shows no letters in " << label->colour;
  std::vector<float> values = Luminances(shot.picture, label->x, label->y, label->x + label->width,
                                         label->y + label->height);
  ASSERT_FALSE(values.empty()) << pathEnd;
  // With 10000 sorted values these are numbers 100 and 9900, so a few stray pixels at either end
  // cannot make the contrast by themselves.
  float dark = values[values.size() / 100];
  float bright = values[values.size() * 99 / 100];
  EXPECT_GT(bright - dark, 0.4f) << pathEnd << " \"" << label->words << "\" lacks contrast";
  long ink =
      std::count_if(values.begin(), values.end(), [&](float v) { return v > bright - 0.1f; });
  EXPECT_GT(ink, static_cast<long>(values.size() / 100)) << pathEnd << " shows no letters";
}

// Columns with white letter pixels in the middle third of the label's height, grouped
// into runs: one run per digit or more. White, not merely bright, so that grass showing at
// the counter's rounded ends does not count.
int WhiteColumnRuns(const Picture& picture, const PrintedElement& area) {
  int runs = 0;
  bool inRun = false;
  for (int x = area.x; x < area.x + area.width; ++x) {
    bool bright = false;
    // For a height of 30 this looks at rows 10 to 19 and leaves the column at its first white
    // pixel.
    for (int y = area.y + area.height / 3; y < area.y + area.height * 2 / 3 && !bright; ++y) {
      Picture::Rgb p = picture.At(x, y);
      // The weakest channel has to pass too, so a bright yellow or green fails on its blue.
      bright = std::min({p.r, p.g, p.b}) > 0.75f;
    }
    // Only the step from a plain column to a white one counts: columns off, on, on, off, on make
    // two runs.
    runs += bright && !inRun;
    inRun = bright;
  }
  return runs;
}

// An empty list gives 0, the same as a perfectly even area, so a check for evenness needs a check
// on the number of pixels beside it.
float StandardDeviation(const std::vector<float>& values) {
  if (values.empty())
    return 0;
  float mean = 0;
  for (float v : values)
    mean += v;
  mean /= static_cast<float>(values.size());
  float sum = 0;
  for (float v : values)
    sum += (v - mean) * (v - mean);
  return std::sqrt(sum / static_cast<float>(values.size()));
}

// Luminances inside an element's rectangle where no other element of the screen is drawn,
// leaving out those under `ignored` and those that cover the whole screen.
std::vector<float> Uncovered(const Shot& shot, const PrintedElement& area,
                             const std::string& ignored) {
  std::vector<float> values;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      bool covered = false;
      for (const PrintedElement& other : shot.drawn) {
        // Width alone decides what counts as covering the screen. Such an element would otherwise
        // mark every pixel in its rows as covered and leave little or nothing to look at.
        if (other.kind == "clip" || other.path.find(ignored) != std::string::npos ||
            other.width >= shot.picture.width)
          continue;
        // Right and bottom edges are exclusive, so two elements that touch do not both claim the
        // pixels along their border.
        covered = covered || (x >= other.x && x < other.x + other.width && y >= other.y &&
                              y < other.y + other.height);
      }
      if (!covered)
        values.push_back(Luminance(shot.picture.At(x, y)));
    }
  }
  return values;
}

TEST(InterfacePicturesTest, TheMainMenuShowsPlayTheCountersAndTheUpgradePanelLegibly) {
  testsupport::TempDir dir;
  // The gem count stored here is the number expected on the counter below.
  WritePrefs(dir.Path() / "save",
             {{"HardCurrencyTuto", 1}, {"SoftCurrencyTuto", 1}, {"HardCurrency", 1234}});
  Shot menu = RunGame((dir.Path() / "save").string(), {"--frames", "120"},
                      (dir.Path() / "menu.png").string());
  // Also catches a screenshot that failed to load, whose width is 0.
  ASSERT_EQ(menu.picture.width, 540);
  for (const char* label :
       {"MainMenu/Title", "MainMenu/LevelText", "MainMenu/PlayButton/Label", "Currency/HC/Amount",
        "IncrementalButton[0]/Name", "IncrementalButton[1]/Name",
        "IncrementalButton[0]/Price/Amount", "IncrementalButton[1]/Step"})
    ExpectReadable(menu, label);
  const PrintedElement* gems = menu.Find("text", "Currency/HC/Amount");
  ASSERT_TRUE(gems);
  EXPECT_EQ(gems->words, "1234");
  EXPECT_GE(WhiteColumnRuns(menu.picture, *gems), 4) << "four digits on the gem counter";
  EXPECT_EQ(menu.Find("text", "PlayButton/Label")->words, "PLAY");
}

// No prefs are written first, so the run starts on an empty save folder. The fixed seed and frame
// count choose the moment of the fight that is judged.
TEST(InterfacePicturesTest, TheCoinUpgradesReadOverAFight) {
  testsupport::TempDir dir;
  Shot fight =
      RunGame((dir.Path() / "save").string(), {"--autoplay", "1", "--seed", "1", "--frames", "400"},
              (dir.Path() / "fight.png").string());
  for (const char* label :
       {"IncrementalButton[0]/Name", "IncrementalButton[1]/Name", "IncrementalButton[2]/Name",
        "IncrementalButton[0]/Price/Amount", "IncrementalButton[2]/Value", "Currency/SC/Amount"})
    ExpectReadable(fight, label);
  EXPECT_EQ(fight.Find("text", "IncrementalButton[2]/Name")->words, "HEAL");
}

// The frame the choice opens is found by a first run; the same seed draws it again, the
// moment both reels have stopped and before the player presses anything.
TEST(InterfacePicturesTest, TheBonusReelsAreClippedToTheirWindows) {
  testsupport::TempDir dir;
  const std::vector<std::string> play{"--autoplay", "1", "--seed", "2"};
  std::vector<std::string> first = play;
  first.insert(first.end(), {"--frames", "3000"});
  // Each run gets a folder of its own with the same prefs, so nothing the first run saves can
  // change the course of the second.
  WritePrefs(dir.Path() / "a", {{"HardCurrencyTuto", 1}, {"SoftCurrencyTuto", 1}});
  int open = FrameTappable((dir.Path() / "a").string(), first, "Bonus/LeftChoice");
  ASSERT_GT(open, 0) << "the choice never opened";

  std::vector<std::string> second = play;
  // The frame found becomes the length of the second run: if the choice opened after frame 412,
  // that run is given 412 frames and its screenshot is the one judged.
  second.insert(second.end(), {"--frames", std::to_string(open)});
  WritePrefs(dir.Path() / "b", {{"HardCurrencyTuto", 1}, {"SoftCurrencyTuto", 1}});
  Shot bonus = RunGame((dir.Path() / "b").string(), second, (dir.Path() / "bonus.png").string());
  ExpectReadable(bonus, "Bonus/Title");
  ExpectReadable(bonus, "LeftChoice/Label");
  for (const std::string reel : {"LeftReel", "RightReel"}) {
    const PrintedElement* window = nullptr;
    for (const PrintedElement& element : bonus.drawn) {
      // A later match replaces an earlier one, so the last clip drawn for this reel is the one its
      // icons are measured against.
      if (element.kind == "clip" && element.path.find(reel + "/Content/") != std::string::npos)
        window = &element;
    }
    ASSERT_TRUE(window) << reel << " has no clipped strip";
    int outsideItems = 0;
    for (const PrintedElement& element : bonus.drawn) {
      if (element.kind != "image" || !element.path.ends_with("/Icon") ||
          element.path.find(reel + "/Content/") == std::string::npos)
        continue;
      // Only height matters here. With a window from 300 to 390, an icon 40 high is inside at 310
      // and outside at 250, where it ends at 290. At 260 it ends at 300, within 8 pixels of the
      // edge, and is judged neither way.
      bool inside =
          element.y >= window->y && element.y + element.height <= window->y + window->height;
      if (inside) {
        std::vector<float> pixels =
            Luminances(bonus.picture, element.x, element.y, element.x + element.width,
                       element.y + element.height);
        // A drawn icon varies in brightness, while a blank or evenly filled rectangle would come
        // out near 0.
        EXPECT_GT(StandardDeviation(pixels), 0.08f) << element.path << " shows its picture";
      } else if (element.y + element.height <= window->y - 8 ||
                 element.y >= window->y + window->height + 8) {
        ++outsideItems;
        // The reel's own elements are ignored, because the icon's printed rectangle would
        // otherwise cover all of the area in question. What remains should be the even background,
        // so its spread has to stay low.
        std::vector<float> pixels = Uncovered(bonus, element, reel + "/Content/");
        EXPECT_GT(pixels.size(), 1000u) << element.path << ": too little of it free to look at";
        EXPECT_LT(StandardDeviation(pixels), 0.03f)
            << element.path << " is drawn outside its window";
      }
    }
    // Without an icon beyond the window the loop would have had no clipping to judge and the test
    // would pass for nothing.
    EXPECT_GE(outsideItems, 1) << reel << ": the strip reaches beyond its window";
  }
}

TEST(InterfacePicturesTest, TheFailureScreenReadsOverTheLostFight) {
  testsupport::TempDir dir;
  // The level set here is the one the failure panel has to name at the end.
  const std::map<std::string, int> hardLevel{
      {"Level", 30}, {"HardCurrencyTuto", 1}, {"SoftCurrencyTuto", 1}};
  const std::vector<std::string> play{"--autoplay", "2", "--seed", "3"};
  std::vector<std::string> first = play;
  first.insert(first.end(), {"--frames", "3000"});
  WritePrefs(dir.Path() / "a", hardLevel);
  int shown = FrameTappable((dir.Path() / "a").string(), first, "Failure/ContinueButton");
  ASSERT_GT(shown, 0) << "level 30 was not lost";

  std::vector<std::string> second = play;
  // One frame fewer than the first run needed to make the button tappable: 900 found gives a run
  // of 899. The labels are judged at that point, with the same seed and prefs.
  second.insert(second.end(), {"--frames", std::to_string(shown - 1)});
  WritePrefs(dir.Path() / "b", hardLevel);
  Shot failure =
      RunGame((dir.Path() / "b").string(), second, (dir.Path() / "failure.png").string());
  for (const char* label :
       {"Failure/Panel/Title", "Failure/Panel/LevelText", "Failure/ContinueButton/Label"})
    ExpectReadable(failure, label);
  EXPECT_EQ(failure.Find("text", "Failure/Panel/LevelText")->words, "LEVEL 30");
}

}  // namespace
