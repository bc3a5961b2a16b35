/*
 * Spins a reel of bonus items frame by frame and checks where it stops, how far it travels and
 * when it reports its end. The fixture builds the reel, starts a spin whose callback raises a
 * counter, and steps the world until that counter moves. Build appends to the bonus list, so tests
 * that build several reels clear the list and the counter in between. A second fixture sets the
 * button-driven demo on top of the same reel and follows the button's state instead of the
 * counter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/base/bonus_data.h"
#include "game/screens/bonus_item.h"
#include "game/screens/bonus_scrolling.h"
#include "game/screens/demo.h"
#include "packages/custom/extension_methods_list.h"
#include "platform/assets/asset_database.h"
#include "platform/core/instantiate.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "support/reel_travel.h"
#include "support/scene_fixture.h"

using namespace game;
using engine::AnimationCurve;

namespace {

constexpr float kItemHeight = 400;

// One reel with the shipped item template and bonuses made here.
class BonusScrollingTest : public ::testing::Test {
 protected:
  // The window height decides how many items the strip gets, and the bonus count how long the reel
  // is before its places repeat.
  void Build(float windowHeight, int bonusCount) {
    engine::GameObject* reel = world.Create("Reel");
    reel->AddComponent<engine::RectTransform>();
    engine::GameObject* content = world.Create("Content", reel->transform());
    auto* rect = content->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({420, windowHeight});
    engine::Scene& scene = world.scene();
    scene.BeginBuild();
    scrolling = reel->AddComponent<BonusScrolling>();
    scrolling->m_Content = rect;
    scrolling->m_ItemPrefab =
        engine::AssetDatabase::Load<BonusItem>("templates/ui/bonus_item.json");
    scrolling->m_ItemHeight = kItemHeight;
    scene.EndBuild();
    for (int i = 0; i < bonusCount; ++i) {
      auto icon = std::make_unique<engine::Sprite>();
      auto bonus = std::make_unique<BonusData>();
      bonus->SetName("Bonus_" + std::to_string(i));
      bonus->m_Desc = "bonus " + std::to_string(i);
      bonus->m_Icon = icon.get();
      // The list holds references, while owned and icons keep the objects alive. Moving the
      // unique_ptr leaves the object where it is, so the address taken here stays valid.
      bonuses.push_back(bonus.get());
      icons.push_back(std::move(icon));
      owned.push_back(std::move(bonus));
    }
  }
  // The reel order the next spin will shuffle to, leaving the generator as it was.
  std::vector<engine::Ref<BonusData>> NextShuffle() const {
    // A spin shuffles from the same generator state, so shuffling a copy first and then putting
    // the state back foretells its order. Call this right before Play, with no other random draw
    // in between.
    const engine::RandomState state = engine::Random::State();
    std::vector<engine::Ref<BonusData>> copy = bonuses;
    CustomPackages::ExtensionMethodsList::Shuffle(&copy);
    engine::Random::SetState(state);
    return copy;
  }
  void Play(int count, BonusData* landing,
            AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1)) {
    scrolling->Play(count, landing, bonuses, 1, curve, [this] { ++ended; });
  }
  // Steps frames until the spin has ended; false when it never does.
  bool RunToEnd() {
    // 600 frames are 10 seconds, far more than the one-second spins started by Play.
    return world.driver.RunUntil([this] { return ended > 0; }, 600);
  }
  // The reel position the item shows (its bonus's place in the reel).
  int ShownPosition(int item) const { return testsupport::ShownReelPosition(*scrolling, item); }
  float ItemY(int item) const { return scrolling->m_ItemsTrs.at(item)->anchoredPosition().y; }

  testsupport::SceneFixture world{7};
  BonusScrolling* scrolling = nullptr;
  std::vector<std::unique_ptr<engine::Sprite>> icons;
  std::vector<std::unique_ptr<BonusData>> owned;
  std::vector<engine::Ref<BonusData>> bonuses;
  int ended = 0;
};

TEST_F(BonusScrollingTest, TheLandingBonusTakesThePlaceWhereTheTravelEnds) {
  Build(kItemHeight, 6);
  const std::vector<engine::Ref<BonusData>> shuffled = NextShuffle();
  BonusData* landing = shuffled[0].get();
  Play(10, landing);
  ASSERT_EQ(scrolling->m_Bonuses.size(), 6u);
  // The travel of 10 over a reel of 6 ends at place 10 % 6 = 4. The landing bonus, shuffled to
  // place 0, trades places with the one at 4, and the others keep their shuffled places.
  EXPECT_EQ(scrolling->m_Bonuses[4], landing);
  EXPECT_EQ(scrolling->m_Bonuses[0], shuffled[4]);
  for (int i : {1, 2, 3, 5})
    EXPECT_EQ(scrolling->m_Bonuses[i], shuffled[i]);
  // The caller's list is left as it was.
  EXPECT_EQ(bonuses[0].get(), owned[0].get());
}

TEST_F(BonusScrollingTest, TheStripStopsWithTheLandingBonusInItsLastItem) {
  struct Case {
    float window;
    int items;
    float lastY;
  };
  // The strip has enough items to fill the window plus one: 1000 / 400 rounds up to 3, so 4 items.
  // The second item comes to rest with its top at the window's upper edge, at y = window / 2 -
  // 200. For 1000 that is 300, and the last item lies two heights lower at -500; for 100 the
  // second item is the last, at 50 - 200 = -150.
  for (const Case& c : {Case{kItemHeight, 2, 0}, Case{1000, 4, -500}, Case{100, 2, -150}}) {
    SCOPED_TRACE(c.window);
    scrolling = nullptr;
    bonuses.clear();
    Build(c.window, 6);
    ended = 0;
    BonusData* landing = bonuses[2].get();
    Play(10, landing);
    ASSERT_EQ(static_cast<int>(scrolling->m_Items.size()), c.items);
    ASSERT_TRUE(RunToEnd());
    const int last = c.items - 1;
    EXPECT_EQ(scrolling->m_Items[last]->m_Desc->text(), landing->m_Desc);
    EXPECT_EQ(scrolling->m_Items[last]->m_Icon->sprite(), landing->m_Icon.get());
    EXPECT_FLOAT_EQ(ItemY(last), c.lastY);
    // The other items stack upwards from the last, one item height apart: with four items the
    // first rests at -500 + 3 * 400 = 700.
    for (int i = 0; i < last; ++i)
      EXPECT_FLOAT_EQ(ItemY(i), c.lastY + (last - i) * kItemHeight);
    for (const auto& item : scrolling->m_Items)
      EXPECT_TRUE(item->m_Sunshaft->activeSelf());
  }
}

TEST_F(BonusScrollingTest, TheStripTravelsExactlyItsCountOfItemsAndNoFurther) {
  // Counts past the reel's six: a spin short by whole turns would still land right.
  for (int count : {0, 1, 6, 10, 13}) {
    SCOPED_TRACE(count);
    scrolling = nullptr;
    bonuses.clear();
    ended = 0;
    Build(kItemHeight, 6);
    Play(count, bonuses[0].get());
    // The sampler is made after Play so that it follows the strip of this spin.
    testsupport::ReelTravel travel(*scrolling);
    int furthest = 0;
    for (int frame = 0; frame < 600 && ended == 0; ++frame) {
      travel.Sample();
      // The furthest point is kept as well, because a strip that ran past its goal and came back
      // would still end on the right count.
      furthest = std::max(furthest, travel.items());
      world.Step();
    }
    // The loop samples before each step, so the layout made by the last step needs this extra
    // sample.
    travel.Sample();
    EXPECT_EQ(travel.items(), count);
    EXPECT_EQ(furthest, count);
  }
}

TEST_F(BonusScrollingTest, TheEndIsAnnouncedOneFrameAfterTheLastLayoutAndGlowsTurn) {
  Build(kItemHeight, 6);
  Play(10, bonuses[0].get());
  int frames = 0;
  while (ended == 0 && frames < 600) {
    // The glow stays off in every frame before the end, which ties its appearance to the
    // announcement.
    EXPECT_FALSE(scrolling->m_Items[0]->m_Sunshaft->activeSelf());
    world.Step();
    ++frames;
  }
  // 1 s at 60 frames a second reaches t = 1 in frame 60 (give or take the float sum).
  EXPECT_NEAR(frames, 61, 1);
  const engine::Transform& glow = *scrolling->m_Items[1]->m_Sunshaft->transform();
  const float before = glow.localEulerAngles().z;
  world.Step();
  const float turned = scrolling->m_Items[1]->m_SunshaftRotSpeed / 60;
  // Adding 360 before the remainder keeps the turn positive when the angle wraps: from 359 to 2
  // gives 3, not -357. One frame turns the glow by a sixtieth of its speed per second.
  EXPECT_NEAR(std::fmod(glow.localEulerAngles().z - before + 360, 360), turned, 1e-2f);
}

TEST_F(BonusScrollingTest, AReelOfOneShowsItsBonusInEveryItemThroughout) {
  Build(1000, 1);
  Play(10, bonuses[0].get());
  // The check comes before the first step so that the layout made by Play itself is covered too.
  // With one bonus each place wraps to 0, and no item may be left blank.
  do {
    for (const auto& item : scrolling->m_Items)
      ASSERT_EQ(item->m_Desc->text(), "bonus 0");
    world.Step();
  } while (ended == 0);
}

TEST_F(BonusScrollingTest, CurvesOutsideZeroToOneAreClampedToTheTravel) {
  // Unclamped, the peak of 1.6 would carry a travel of 10 items to 16, and the dip to -0.5 in the
  // next curve would carry it to -5.
  const AnimationCurve overshoot({{0, 0, 0, 0}, {0.5f, 1.6f, 0, 0}, {1, 1, 0, 0}});
  const AnimationCurve dip({{0, 0, 0, 0}, {0.3f, -0.5f, 0, 0}, {1, 1, 0, 0}});
  for (const AnimationCurve& curve : {overshoot, dip}) {
    scrolling = nullptr;
    bonuses.clear();
    ended = 0;
    // Twenty bonuses keep places 0 to 16 distinct. In a reel of six an overshoot to 16 would show
    // place 4 and pass unnoticed.
    Build(kItemHeight, 20);
    Play(10, bonuses[0].get(), curve);
    do {
      // The last item shows the reel position of the travelled item heights.
      const int travelled = ShownPosition(1);
      ASSERT_GE(travelled, 0);
      ASSERT_LE(travelled, 10);
      world.Step();
    } while (ended == 0);
  }
}

TEST_F(BonusScrollingTest, ACurveEndingBelowOneStopsShortOfTheLandingBonus) {
  Build(kItemHeight, 20);
  Play(10, bonuses[3].get(), AnimationCurve::Linear(0, 0, 1, 0.5f));
  ASSERT_TRUE(RunToEnd());
  // Half of the 10 items is travelled, so the last item shows place 5. The landing bonus still
  // waits at place 10, where the full travel would have ended.
  EXPECT_EQ(ShownPosition(1), 5);
  EXPECT_EQ(scrolling->m_Bonuses[10], bonuses[3]);
}

TEST_F(BonusScrollingTest, ANewSpinReplacesTheOldItems) {
  Build(kItemHeight, 6);
  Play(10, bonuses[0].get());
  ASSERT_TRUE(RunToEnd());
  engine::Ref<BonusItem> old = scrolling->m_Items[0];
  ended = 0;
  Play(3, bonuses[1].get());
  EXPECT_EQ(scrolling->m_Items.size(), 2u);
  EXPECT_EQ(scrolling->m_ItemsTrs.size(), 2u);
  // The lists are replaced at once, but the old item objects are checked after a step, when their
  // destruction has taken effect.
  world.Step();
  EXPECT_FALSE(old);
  EXPECT_EQ(scrolling->m_Content->childCount(), 2);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(scrolling->m_Items[1]->m_Desc->text(), bonuses[1]->m_Desc);
}

TEST_F(BonusScrollingTest, ASpinWithNowhereToLandIsRefusedWithAnError) {
  Build(kItemHeight, 6);
  BonusData stranger;
  struct Case {
    int count;
    BonusData* landing;
    bool emptyReel;
    const char* says;
  };
  // A null landing stands for the first bonus. It is a valid choice for the negative count, but is
  // missing from the empty reel, so the third case fails for the reel's sake.
  const Case cases[] = {{10, &stranger, false, "not in the reel"},
                        {-1, nullptr, false, "negative count"},
                        {10, nullptr, true, "not in the reel"}};
  for (const Case& c : cases) {
    engine::LogCapture log;
    std::vector<engine::Ref<BonusData>> reel =
        c.emptyReel ? std::vector<engine::Ref<BonusData>>{} : bonuses;
    BonusData* landing = c.landing ? c.landing : bonuses[0].get();
    scrolling->Play(c.count, landing, reel, 1, AnimationCurve::Linear(0, 0, 1, 1),
                    [this] { ++ended; });
    EXPECT_TRUE(log.Contains(c.says)) << c.says;
    EXPECT_TRUE(scrolling->m_Items.empty());
  }
  // 90 frames are 1.5 seconds, longer than the one-second spin, so a refused spin that was running
  // after all would have called back by now.
  world.Step(90);
  EXPECT_EQ(ended, 0);
  scrolling->m_ItemHeight = 0;
  engine::LogCapture log;
  Play(10, bonuses[0].get());
  EXPECT_TRUE(log.Contains("m_ItemHeight must be above 0"));
}

// The stand-alone driver: a press spins to a random bonus and locks itself until the end.
class DemoTest : public BonusScrollingTest {
 protected:
  void BuildDemo(int bonusCount) {
    Build(kItemHeight, bonusCount);
    engine::GameObject* object = world.Create("Demo");
    demo = object->AddComponent<Demo>();
    demo->m_StartButton = object->AddComponent<engine::Button>();
    demo->m_Scrolling = scrolling;
    demo->m_Bonuses = bonuses;
    // The demo starts the spin with its own callback, so the fixture's counter stays at 0 here.
    demo->m_ScrollingDuration = 0.5f;
  }
  Demo* demo = nullptr;
};

TEST_F(DemoTest, APressSpinsToTheBonusItDrewAndFreesTheButtonAtTheEnd) {
  BuildDemo(6);
  const engine::RandomState state = engine::Random::State();
  // The press must draw its bonus before the reel is shuffled. Drawing the same range from the
  // saved state then gives the same index.
  const int drawn = engine::Random::Range(0, 6);
  engine::Random::SetState(state);
  engine::LogCapture log;
  demo->OnLaunchButton();
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Selected bonus : Bonus_" + std::to_string(drawn)),
            1);
  EXPECT_FALSE(demo->m_StartButton->interactable());
  // The spin takes about 30 frames, so 120 leave ample room.
  ASSERT_TRUE(world.driver.RunUntil([this] { return demo->m_StartButton->interactable(); }, 120));
  EXPECT_EQ(scrolling->m_Items.back()->m_Desc->text(), bonuses[drawn]->m_Desc);
}

TEST_F(DemoTest, WithoutBonusesAPressOnlyReportsIt) {
  BuildDemo(0);
  engine::LogCapture log;
  demo->OnLaunchButton();
  EXPECT_TRUE(log.Contains("m_Bonuses is empty"));
  // No spin will follow that could unlock the button, so it must not be locked in the first place.
  EXPECT_TRUE(demo->m_StartButton->interactable());
  EXPECT_TRUE(scrolling->m_Items.empty());
}

}  // namespace
