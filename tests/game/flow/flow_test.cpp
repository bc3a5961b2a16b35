/*
 * Checks the rules that carry a run from boot to its end: how phase changes are announced, how the
 * manager lookup behaves, what progress is saved and which analytics events result. Each test
 * builds the managers it needs as components in a scene, calls them directly or steps the world,
 * then reads back preferences, captured log lines or recorded events. Preferences, the phase
 * event, the analytics sink and the target frame rate are shared beyond a single scene, so tests
 * open, unsubscribe, shut down or restore them around their own work.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "game/base/fsm_manager.h"
#include "game/base/save_manager.h"
#include "game/flow/tracker_manager.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene_manager.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics.h"
#include "platform/services/memory_analytics_sink.h"
#include "support/scene_fixture.h"

using namespace game;
using engine::LogCapture;
using engine::LogLevel;

namespace {

class FlowTest : public ::testing::Test {
 protected:
  // Opened before the test body runs, because the save tests read and write preferences straight
  // away.
  void SetUp() override { engine::Preferences::Open(save.File("prefs.sqlite")); }
  void TearDown() override { engine::Preferences::Close(); }

  // Members are destroyed in reverse order, so the scene goes before the directory. TearDown runs
  // ahead of both and has closed the database by then.
  testsupport::TempDir save;
  testsupport::SceneFixture world;
};

// Stores the phase the manager reports during the callback beside the two phases passed in, which
// reveals whether an event is raised before or after the switch. It looks the manager up on each
// call, so one must exist while events arrive.
struct PhaseRecorder {
  std::vector<std::string> seen;
  void OnChanged(GamePhase oldPhase, GamePhase newPhase) {
    seen.push_back(ToString(oldPhase) + ">" + ToString(newPhase) + " while " +
                   ToString(FSMManager::Instance()->CurrentPhase()));
  }
};

TEST_F(FlowTest, EverySubscriberSeesTheOldPhaseAndTheFirstEventRepeatsMainMenu) {
  world.Create("FSM")->AddComponent<FSMManager>();
  PhaseRecorder first, second;
  // Subscribed before the first step so that the opening MAIN_MENU>MAIN_MENU event is caught.
  FSMManager::onGamePhaseChanged.Add(&first, &PhaseRecorder::OnChanged);
  FSMManager::onGamePhaseChanged.Add(&second, &PhaseRecorder::OnChanged);
  world.Step();
  FSMManager::Instance()->ChangePhase(GamePhase::GAME);
  // Asking for the phase already running is still announced, giving the GAME>GAME entry.
  FSMManager::Instance()->ChangePhase(GamePhase::GAME);
  // The event is static and outlives this test, while the recorders are locals, so both must be
  // detached before they go out of scope.
  FSMManager::onGamePhaseChanged.Remove(&first, &PhaseRecorder::OnChanged);
  FSMManager::onGamePhaseChanged.Remove(&second, &PhaseRecorder::OnChanged);
  const std::vector<std::string> expected{"MAIN_MENU>MAIN_MENU while MAIN_MENU",
                                          "MAIN_MENU>GAME while MAIN_MENU", "GAME>GAME while GAME"};
  EXPECT_EQ(first.seen, expected);
  EXPECT_EQ(second.seen, expected);
  EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::GAME);
}

TEST_F(FlowTest, LookupFindsTheNewInstanceAfterAReloadAndWarnsOncePerLookupOnDuplicates) {
  FSMManager* before = world.Create("FSM")->AddComponent<FSMManager>();
  ASSERT_EQ(FSMManager::Instance(), before);
  // The lookup has already answered with `before`; once the scene is replaced it must find the new
  // scene's manager instead.
  engine::SceneManager::SetActiveScene(std::make_unique<engine::Scene>("Reloaded", 1));
  FSMManager* first = world.Create("FSM")->AddComponent<FSMManager>();
  world.Create("FSM again")->AddComponent<FSMManager>();
  LogCapture log;
  const std::string warning =
      "There is more than one manager of this type in this scene : FSMManager";
  EXPECT_EQ(FSMManager::Instance(), first);
  EXPECT_EQ(FSMManager::Instance(), first);
  // Two lookups with two managers present give one warning: the second call returns the same
  // instance without repeating it.
  EXPECT_EQ(log.Count(LogLevel::Warning, warning), 1);
  // After the step only one manager is left, so the next lookup finds it and the warning count
  // stays at 1.
  engine::Destroy(first->gameObject());
  world.Step();
  EXPECT_NE(FSMManager::Instance(), nullptr);
  EXPECT_NE(FSMManager::Instance(), first);
  EXPECT_EQ(log.Count(LogLevel::Warning, warning), 1);
}

TEST_F(FlowTest, ANewPlayerReadsTheDefaults) {
  auto* save = world.Create("Save")->AddComponent<SaveManager>();
  // A value other than 0 shows that the gem balance falls back to this field, whereas coins fall
  // back to 0.
  save->m_StartHardCurrencyValue = 40;
  EXPECT_EQ(save->GetLevel(), 1);
  EXPECT_EQ(save->GetSoftCurrency(), 0);
  EXPECT_EQ(save->GetHardCurrency(), 40);
  EXPECT_FALSE(save->IsSCTutoDone());
  EXPECT_FALSE(save->IsHCTutoDone());
  EXPECT_EQ(save->GetIncrementalStep("HC_Dino"), 0);
  // Reading the starting gems does not save them.
  EXPECT_FALSE(engine::Preferences::HasKey(SaveManager::c_HardCurrencyKey));
}

TEST_F(FlowTest, SavedValuesRoundTripThroughTheFileAcrossTwoOpens) {
  auto* save = world.Create("Save")->AddComponent<SaveManager>();
  save->LevelUp();
  save->SetHardCurrency(75);
  save->SetSoftCurrency(12);
  save->NextIncrementalStep("HC_Dino");
  // Clearing a key that was never saved leaves it at step 0, so the following call takes it to 1.
  save->ClearIncremental("SC_Dino");
  save->NextIncrementalStep("SC_Dino");
  save->SetHCTutoDone();
  // Closing and reopening makes the checks below depend on what reached the file. `this->save` is
  // the fixture's directory, which the local `save` hides.
  engine::Preferences::Close();
  engine::Preferences::Open(this->save.File("prefs.sqlite"));
  EXPECT_EQ(save->GetLevel(), 2);
  EXPECT_EQ(save->GetHardCurrency(), 75);
  EXPECT_EQ(save->GetSoftCurrency(), 12);
  EXPECT_EQ(save->GetIncrementalStep("HC_Dino"), 1);
  EXPECT_EQ(save->GetIncrementalStep("SC_Dino"), 1);
  EXPECT_TRUE(save->IsHCTutoDone());
  EXPECT_FALSE(save->IsSCTutoDone());
}

// Writes stay within what the game plays: the top level and the largest balance or step
// stay where they are instead of wrapping round, and a negative balance is saved as 0.
TEST_F(FlowTest, WritesBeyondThePlayableRangeAreClampedWithOneWarningNamingBothValues) {
  auto* save = world.Create("Save")->AddComponent<SaveManager>();
  // Written directly to preferences, since reaching the limit through LevelUp is impractical.
  engine::Preferences::SetInt(SaveManager::c_LevelSaveKey, INT_MAX);
  engine::Preferences::SetInt("HC_Dino", INT_MAX);
  LogCapture log;
  save->LevelUp();
  // The repeated attempt also lands on 2147483648, yet the expected list holds a single "Level"
  // line.
  save->LevelUp();
  save->NextIncrementalStep("HC_Dino");
  save->SetSoftCurrency(-7);
  // The 64-bit operand keeps the sum from overflowing int: 2147483647 + 100 = 2147483747.
  save->SetHardCurrency(std::int64_t{INT_MAX} + 100);
  EXPECT_EQ(engine::Preferences::GetInt(SaveManager::c_LevelSaveKey), INT_MAX);
  EXPECT_EQ(engine::Preferences::GetInt("HC_Dino"), INT_MAX);
  EXPECT_EQ(engine::Preferences::GetInt(SaveManager::c_SoftCurrencyKey), 0);
  EXPECT_EQ(engine::Preferences::GetInt(SaveManager::c_HardCurrencyKey), INT_MAX);
  const std::vector<std::string> expected{
      "SaveManager: \"Level\" 2147483648 is outside 1 to 2147483647; saving 2147483647",
      "SaveManager: \"HC_Dino\" 2147483648 is outside 0 to 2147483647; saving 2147483647",
      "SaveManager: \"SoftCurrency\" -7 is outside 0 to 2147483647; saving 0",
      "SaveManager: \"HardCurrency\" 2147483747 is outside 0 to 2147483647; saving 2147483647"};
  std::vector<std::string> warnings;
  for (const engine::LogLine& line : log.Lines())
    warnings.push_back(line.text);
  // Compares every captured line in order, so an extra message of any level fails the test too.
  EXPECT_EQ(warnings, expected);
}

TEST_F(FlowTest, TutorialFlagsCountOnlyWhenExactlyOneAndClearingCoinsFollowsTheCoinTutorial) {
  auto* save = world.Create("Save")->AddComponent<SaveManager>();
  save->m_TutoSoftCurrencyValue = 60;
  // A stored 2 is not zero but still reads as not done.
  engine::Preferences::SetInt(SaveManager::c_SoftCurrencyTutoKey, 2);
  EXPECT_FALSE(save->IsSCTutoDone());
  save->SetSoftCurrency(500);
  // With the coin tutorial pending, clearing sets the balance to 60 instead of 0; starting from
  // 500 tells both results apart from no change.
  save->ClearSoftCurrency();
  EXPECT_EQ(save->GetSoftCurrency(), 60);
  save->SetSCTutoDone();
  save->ClearSoftCurrency();
  EXPECT_EQ(save->GetSoftCurrency(), 0);
}

TEST_F(FlowTest, TrackerNamesEveryEventAfterTheLevelReadAtCreation) {
  auto sink = std::make_unique<engine::MemoryAnalyticsSink>();
  // Ownership of the sink moves to Analytics on the next line; this plain pointer stays usable
  // until Shutdown at the end.
  auto* events = sink.get();
  engine::Analytics::SetSink(std::move(sink));
  world.Create("FSM")->AddComponent<FSMManager>();
  auto* save = world.Create("Save")->AddComponent<SaveManager>();
  // Raises the level from 1 to 2 before the tracker exists, so 2 is the level it reads.
  save->LevelUp();
  world.Create("Tracker")->AddComponent<TrackerManager>();
  save->LevelUp();  // a won level raises the save before the tracker reports it
  auto* fsm = FSMManager::Instance();
  for (GamePhase phase :
       {GamePhase::MAIN_MENU, GamePhase::GAME, GamePhase::WAIT_TO_SUCCESS, GamePhase::BONUS,
        GamePhase::SUCCESS, GamePhase::WAIT_TO_FAILURE, GamePhase::FAILURE})
    fsm->ChangePhase(phase);
  // Seven phase changes yield just three events. The assertion also guards the indexing below.
  ASSERT_EQ(events->Events().size(), 3u);
  EXPECT_EQ(events->Events()[0].status, engine::ProgressionStatus::Start);
  EXPECT_EQ(events->Events()[1].status, engine::ProgressionStatus::Complete);
  EXPECT_EQ(events->Events()[2].status, engine::ProgressionStatus::Fail);
  // The save is at level 3 by now, but all three events keep the level read at creation.
  for (const auto& event : events->Events())
    EXPECT_EQ(event.name, "Level_2");
  engine::Analytics::Shutdown();
}

// The boot scene starts both services, asks for 60 frames a second and hands over to the
// game scene at the end of its first frame.
TEST_F(FlowTest, TheBootSceneStartsTheServicesAtSixtyFramesThenLoadsTheGameScene) {
  engine::Analytics::Shutdown();
  const int frameRate = engine::Application::targetFrameRate;
  // A value other than 60 proves that the boot scene sets the rate. The setting is static, so the
  // earlier value is put back at the end.
  engine::Application::targetFrameRate = -1;
  LogCapture log;
  world.Load("Boot");
  world.Step();
  EXPECT_EQ(engine::Application::targetFrameRate, 60);
  std::vector<std::string> started;
  for (const engine::LogLine& line : log.Lines()) {
    // Other log lines are ignored, but the order of these two matters: social service first, then
    // analytics.
    if (line.text == "social service offline" || line.text == "analytics initialised")
      started.push_back(line.text);
  }
  EXPECT_EQ(started, (std::vector<std::string>{"social service offline", "analytics initialised"}));
  ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), 1);
  engine::Application::targetFrameRate = frameRate;
}

}  // namespace
