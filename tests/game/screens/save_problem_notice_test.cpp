// The real game scene on its menu, with saved progress that can or cannot be kept.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "game/economy/currency_view.h"
#include "game/screens/main_menu_view.h"
#include "game/screens/save_problem_notice.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_stage.h"
#include "support/screen_rects.h"
#include "support/write_lock.h"

namespace {

using game::SaveProblemNotice;

using testsupport::Inside;
using testsupport::Overlap;
using testsupport::ScreenRectOf;

class SaveProblemNoticeTest : public ::testing::Test {
 protected:
  // The screen size is fixed before the scene loads, because the layout checks compare rectangles
  // in these pixels.
  void SetUp() override {
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    testsupport::GameStage::SetTutorialsDone();
  }

  // As a player finds the game after opening it on a save it cannot write.
  bool LockTheSave() {
    // The preferences are closed before the file is locked and opened again afterwards, so that
    // opening meets the unwritable file. Call this before StartOnTheMenu. On false the preferences
    // stay closed and the test has to stop.
    const std::string file = stage.save.File("prefs.sqlite");
    engine::Preferences::Close();
    if (!lock.Lock(file))
      return false;
    engine::Preferences::Open(file);
    return true;
  }

  SaveProblemNotice& StartOnTheMenu() {
    stage.LoadGame();
    stage.world.RunGameSeconds(1);  // the menu has faded in
    // The result is dereferenced unchecked, so the game scene must contain a notice even when it
    // is hidden.
    return *stage.world.scene().FindObjectOfType<SaveProblemNotice>();
  }

  // Finds a text by its child name under the panel, for lines that are not reached through a field
  // of the notice. The name must exist there.
  static const engine::Text& Line(const SaveProblemNotice& notice, const char* name) {
    return *notice.m_Panel->transform()->Find(name)->gameObject()->GetComponent<engine::Text>();
  }

  // Members are destroyed in reverse order, so the lock has to stay declared after the stage.
  testsupport::GameStage stage;
  testsupport::WriteLock lock;  // released before the stage removes the save folder
};

TEST_F(SaveProblemNoticeTest, AGoodSaveShowsNoNotice) {
  SaveProblemNotice& notice = StartOnTheMenu();
  ASSERT_TRUE(game::MainMenuView::Instance()->IsVisible());
  EXPECT_FALSE(notice.IsShown());
  EXPECT_FALSE(notice.m_Panel->activeInHierarchy());
}

TEST_F(SaveProblemNoticeTest, AReadOnlySaveIsNamedOnTheMenuWhereItHidesAndCatchesNothing) {
  if (!LockTheSave())
    GTEST_SKIP() << "this file system cannot make a file read-only";
  ASSERT_FALSE(engine::Preferences::SaveProblem().empty());
  SaveProblemNotice& notice = StartOnTheMenu();
  ASSERT_TRUE(game::MainMenuView::Instance()->IsVisible());
  ASSERT_TRUE(notice.IsShown());
  EXPECT_TRUE(notice.m_Panel->activeInHierarchy());
  EXPECT_EQ(Line(notice, "Headline").text(), "PROGRESS CAN'T BE SAVED ON THIS DEVICE");
  const std::string reason = notice.m_Reason->text();
  // Searching backwards from position 0 can match at the very start alone, which makes this a
  // prefix test. The cause after the colon may vary.
  EXPECT_EQ(reason.rfind("The file cannot be written: ", 0), 0u) << reason;
  EXPECT_EQ(reason.find(stage.save.Path().string()), std::string::npos)
      << "a player needs the cause, not the path: " << reason;
  EXPECT_NE(engine::Preferences::SaveProblem().find(engine::Preferences::SaveProblemCause()),
            std::string::npos)
      << "the menu and the log name the same cause";

  const engine::Rect panel = ScreenRectOf(notice.m_Panel->transform());
  EXPECT_TRUE(Inside(panel, engine::Rect{0, 0, 1080, 1920}));
  // Collects what the panel may not cover: the buttons active on the menu, both currency counters
  // and the level text. Hidden buttons are left out, as they may share the panel's place.
  std::vector<const engine::Transform*> keepClear;
  for (const engine::Button* button : stage.world.scene().FindObjectsOfType<engine::Button>())
    if (button->gameObject()->activeInHierarchy())
      keepClear.push_back(button->transform());
  const game::CurrencyView& counters = *game::CurrencyView::Instance();
  keepClear.push_back(counters.m_HCContainer->transform());
  keepClear.push_back(counters.m_SCContainer->transform());
  keepClear.push_back(game::MainMenuView::Instance()->m_LevelText->transform());
  for (const engine::Transform* other : keepClear)
    EXPECT_FALSE(Overlap(panel, ScreenRectOf(other))) << other->gameObject()->name();

  // Casts a tap at the middle of the panel. Other objects may be hit there, but nothing belonging
  // to the notice may be, or it would swallow taps on the world behind it.
  for (const engine::RaycastResult& hit :
       engine::EventSystem::current()->RaycastAll(panel.center()))
    EXPECT_FALSE(hit.gameObject->transform()->IsChildOf(notice.transform()))
        << hit.gameObject->name() << " takes taps meant for the world";
}

// Another program holds the save's write lock for a while: the game's changes wait, the
// menu says why, and once they are written the notice leaves again.
TEST_F(SaveProblemNoticeTest, ALockedSaveIsNamedWhileTheLockLastsAndTheNoticeLeavesAfter) {
  SaveProblemNotice& notice = StartOnTheMenu();
  ASSERT_FALSE(notice.IsShown());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(stage.save.File("prefs.sqlite").c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. The game's
  // connection can then still read the file but not write to it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  game::SaveManager::Instance()->SetHardCurrency(77);
  // About six frames are enough for the game to try its write, fail and show the notice.
  stage.world.RunGameSeconds(0.1f);
  EXPECT_TRUE(notice.IsShown());
  EXPECT_TRUE(notice.m_Panel->activeInHierarchy());
  EXPECT_EQ(notice.m_Reason->text(), "Another program holds the file locked");

  // Ending the transaction frees the lock. The game has to repeat its waiting write by itself, as
  // nothing is set again here.
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  stage.world.RunGameSeconds(0.1f);
  EXPECT_FALSE(notice.IsShown());
  EXPECT_FALSE(notice.m_Panel->activeInHierarchy());
  sqlite3_stmt* saved = nullptr;
  // The value is read through the second connection, which proves that it reached the file and not
  // just the game's memory.
  sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'HardCurrency'", -1, &saved,
                     nullptr);
  ASSERT_EQ(sqlite3_step(saved), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(saved, 0), 77);
  // The statement is finalized first, because sqlite3_close refuses to close a connection that
  // still has one open.
  sqlite3_finalize(saved);
  sqlite3_close(other);
}

}  // namespace
