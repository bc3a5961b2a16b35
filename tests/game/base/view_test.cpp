/*
 * Drives one view through Show and Hide in a simulated scene and checks its canvas group and
 * events. Show and Hide raise their events within the call; the alpha then moves frame by frame,
 * and a finish is reported for a fade that runs to its end, not for one cut short. Taps are
 * accepted once both the fade, on game time, and the tap guard, on unscaled time, are over. Before
 * the program's first press neither delays the view.
 */
#include <gtest/gtest.h>

#include "game/screens/progression_view.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "support/scene_fixture.h"

using namespace game;

namespace {

struct StateCounter {
  int shows = 0, hides = 0, finishes = 0;
  void OnShow() { ++shows; }
  void OnHide() { ++hides; }
  void OnFinished() { ++finishes; }
};

// The fade every screen shares, on the in-level screen (which adds nothing to it).
class ViewTest : public ::testing::Test {
 protected:
  ViewTest() {
    engine::GameObject* object = world.Create("Screen");
    object->AddComponent<engine::RectTransform>();
    group = object->AddComponent<engine::CanvasGroup>();
    engine::Scene& scene = world.scene();
    scene.BeginBuild();
    view = object->AddComponent<ProgressionView>();
    // The group is assigned before EndBuild so that the view has it when the build completes; the
    // creation test expects it hidden by then.
    view->m_Group = group;
    scene.EndBuild();
    // This counts as the program's first press. Without it a view appears at once, and the fade
    // and guard tests would have nothing to watch.
    world.TapOutside();
    ProgressionView::OnShow.Add(&counter, &StateCounter::OnShow);
    ProgressionView::OnHide.Add(&counter, &StateCounter::OnHide);
    ProgressionView::OnTransitionFinished.Add(&counter, &StateCounter::OnFinished);
  }
  ~ViewTest() override {
    // The events are static and outlive the fixture, so a handler left behind would point at a
    // destroyed counter.
    ProgressionView::OnShow.Remove(&counter, &StateCounter::OnShow);
    ProgressionView::OnHide.Remove(&counter, &StateCounter::OnHide);
    ProgressionView::OnTransitionFinished.Remove(&counter, &StateCounter::OnFinished);
  }
  // True when both flags are off; false says that at least one is on, not that the view takes
  // taps.
  bool Inert() const { return !group->interactable() && !group->blocksRaycasts(); }
  void ShowFully() {
    view->Show();
    world.RunGameSeconds(0.5f);
  }

  testsupport::SceneFixture world;
  engine::CanvasGroup* group = nullptr;
  ProgressionView* view = nullptr;
  StateCounter counter;
};

TEST_F(ViewTest, CreationHidesTheViewWithoutAnEvent) {
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_TRUE(Inert());
  EXPECT_FALSE(view->IsVisible());
  world.Step(3);
  EXPECT_EQ(counter.shows + counter.hides + counter.finishes, 0);
}

TEST_F(ViewTest, AFadeInIsLinearInGameTimeAndTheViewTakesTapsOnlyOnceItEnds) {
  world.driver = engine::HeadlessDriver(0.05f);
  engine::Time::time = 10;
  view->Show();
  EXPECT_EQ(counter.shows, 1);
  // Three frames of 0.05 s make 0.15 s, half of the 0.3 s fade-in, hence the alpha of 0.5.
  world.Step(3);
  EXPECT_NEAR(engine::Time::time, 10.15f, 1e-4f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-3f);
  EXPECT_TRUE(Inert());
  for (int frame = 0; frame < 6; ++frame) {
    world.Step();
    // Reading the clock instead of counting frames allows for the summed steps landing just under
    // or over 10.3.
    const bool done = engine::Time::time >= 10.3f;
    EXPECT_EQ(group->interactable(), done) << "at " << engine::Time::time;
    EXPECT_EQ(group->blocksRaycasts(), done);
    EXPECT_EQ(group->alpha() == 1, done);
  }
  EXPECT_EQ(counter.finishes, 1);
}

TEST_F(ViewTest, ShowThenHideInOneFrameFadesOutFromFullAlpha) {
  view->Show();
  view->Hide();
  world.Step();
  EXPECT_GT(group->alpha(), 0.9f);
  EXPECT_TRUE(Inert());
  world.RunGameSeconds(0.5f);
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_TRUE(Inert());
  // The fade-in was replaced before it could end, so the fade-out alone reports a finish.
  EXPECT_EQ(counter.finishes, 1);
  EXPECT_EQ(counter.shows, 1);
  EXPECT_EQ(counter.hides, 1);
}

TEST_F(ViewTest, HidingAHiddenViewStartsNothingButStillReportsTheHide) {
  view->Hide();
  view->Hide();
  EXPECT_EQ(counter.hides, 2);
  world.Step(30);
  EXPECT_EQ(counter.finishes, 0);
  EXPECT_EQ(group->alpha(), 0);
}

TEST_F(ViewTest, ShowingAShownViewRestartsTheFadeAndLocksItAgain) {
  ShowFully();
  ASSERT_FALSE(Inert());
  view->Show();
  EXPECT_TRUE(Inert());
  world.Step();
  // The second fade starts again from alpha 0, not from the full alpha the view had.
  EXPECT_LT(group->alpha(), 0.1f);
  world.RunGameSeconds(0.5f);
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_FALSE(Inert());
  EXPECT_EQ(counter.shows, 2);
  EXPECT_EQ(counter.finishes, 2);
}

TEST_F(ViewTest, HidingDuringAFadeInJumpsToFullAlphaThenFadesOut) {
  view->Show();
  world.Step(6);
  ASSERT_LT(group->alpha(), 0.5f);
  view->Hide();
  world.Step();
  // A fade-out that carried on from the current alpha would be below 0.5 here.
  EXPECT_GT(group->alpha(), 0.9f);
  world.RunGameSeconds(0.5f);
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_EQ(counter.finishes, 1);
}

TEST_F(ViewTest, AFadeStandsStillWhileGameTimeDoes) {
  view->Show();
  world.Step(6);
  const float alpha = group->alpha();
  engine::Time::timeScale = 0;
  world.Step(60);
  EXPECT_EQ(group->alpha(), alpha);
  EXPECT_TRUE(Inert());
  engine::Time::timeScale = 1;
  world.RunGameSeconds(0.5f);
  EXPECT_EQ(group->alpha(), 1);
}

TEST_F(ViewTest, ZeroDurationsCompleteAtTheNextFrame) {
  view->m_FadeInDuration = 0;
  view->m_FadeOutDuration = 0;
  view->Show();
  world.Step();
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_FALSE(Inert());
  view->Hide();
  world.Step();
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_TRUE(Inert());
}

// The guard against taps in flight runs on the real clock, after the fade and beyond it.
TEST_F(ViewTest, AfterATapAViewTakesHitsOnceFadedButTapsOnlyOnceItsGuardHasPassed) {
  world.driver = engine::HeadlessDriver(0.05f);
  view->m_TapGuardDuration = 1;
  const float shownAt = engine::Time::unscaledTime;
  view->Show();
  for (int frame = 0; frame < 30; ++frame) {
    world.Step();
    const float since = engine::Time::unscaledTime - shownAt;
    // Fade and guard show in separate flags: between 0.3 s and 1 s the view blocks raycasts but is
    // not interactable. The 1e-4 slack absorbs rounding in the summed steps.
    EXPECT_EQ(group->blocksRaycasts(), since >= 0.3f - 1e-4f) << "at " << since;
    EXPECT_EQ(group->interactable(), since >= 1 - 1e-4f) << "at " << since;
  }
  // Hiding during the guard leaves nothing that turns usable later.
  view->Show();
  world.RunGameSeconds(0.5f);
  view->Hide();
  // Long enough to outlast the fade-out and the rest of the guard, so a guard still pending would
  // have made the view interactable by now.
  world.RunGameSeconds(1.5f);
  EXPECT_TRUE(Inert());
}

// A frozen game (the coin tutorial) does not hold the guard: the interface works then.
TEST_F(ViewTest, TheGuardRunsWhileGameTimeStandsStill) {
  view->m_TapGuardDuration = 1;
  view->m_FadeInDuration = 0;
  view->Show();
  world.Step();
  engine::Time::timeScale = 0;
  world.Step(30);
  EXPECT_FALSE(group->interactable());
  // The 31 frames so far must fall short of the 1 s guard and these 31 must pass it; at 1/60 s a
  // frame that is 0.52 s, then 1.03 s.
  world.Step(31);
  EXPECT_TRUE(group->interactable());
  engine::Time::timeScale = 1;
}

// At the program's start no tap can be in flight: the first screens are usable at once.
TEST_F(ViewTest, BeforeTheProgramsFirstPressAViewAppearsAndTakesTapsAtOnce) {
  // Takes back the constructor's tap. The checks after Show come before any Step, so Show itself
  // must set full alpha and both flags, despite the 1 s guard.
  engine::Input::Reset();
  view->m_TapGuardDuration = 1;
  view->Show();
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_TRUE(group->interactable());
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_EQ(counter.shows, 1);
  world.Step();
  EXPECT_TRUE(group->interactable());
}

}  // namespace
