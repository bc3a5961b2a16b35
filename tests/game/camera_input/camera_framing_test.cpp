#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "game/camera_input/main_camera.h"
#include "game/combat/ally_group.h"
#include "game/combat/life_bar.h"
#include "game/combat/unit.h"
#include "game/economy/currency_view.h"
#include "game/economy/incremental_button.h"
#include "game/economy/incremental_view.h"
#include "game/flow/game_manager.h"
#include "platform/camera/camera.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/ui/rect_transform.h"
#include "support/army_sizes.h"
#include "support/game_stage.h"
#include "support/screen_rects.h"

using namespace game;
using engine::Vector3;

namespace {

// Where a group's living units stand on average, on screen.
Vector3 Projected(const Group& group) {
  Vector3 sum;
  const std::vector<Unit*> units = group.GetUnits();
  for (const Unit* unit : units)
    sum += unit->GetPosition();
  return MainCamera::Instance()->m_Camera->WorldToScreenPoint(sum /
                                                              static_cast<float>(units.size()));
}

// The real game scene at a saved level, both tutorials done.
class CameraFramingTest : public ::testing::Test {
 protected:
  void Load(int level, int dinoSteps = 0, int archerSteps = 0) {
    testsupport::GameStage::SetTutorialsDone();
    engine::Preferences::SetInt(SaveManager::c_LevelSaveKey, level);
    engine::Preferences::SetInt("HC_Dino", dinoSteps);
    engine::Preferences::SetInt("HC_Archer", archerSteps);
    stage.LoadGame();
    stage.world.Step();
  }
  testsupport::GameStage stage;
};

// The main menu's very first picture already stands where the camera rests: no swoop out of
// the army while PLAY can be tapped.
TEST_F(CameraFramingTest, TheMenusFirstFrameShowsTheArmyWhereItRests) {
  Load(5);
  ASSERT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::MAIN_MENU);
  const Vector3 first = Projected(*GameManager::Instance()->GetAllyGroup());
  stage.world.RunGameSeconds(5);
  const Vector3 rest = Projected(*GameManager::Instance()->GetAllyGroup());
  EXPECT_NEAR(first.x, rest.x, 1) << "screen pixels";
  EXPECT_NEAR(first.y, rest.y, 1);
  // And the army stands in the open lower middle, above the upgrade cards.
  EXPECT_GT(rest.y, 0.25f * engine::Screen::height);
  EXPECT_LT(rest.y, 0.6f * engine::Screen::height);
  EXPECT_NEAR(rest.x, 0.5f * engine::Screen::width, 0.1f * engine::Screen::width);
}

// A late fight spreads both groups far from the army's node, often off to one side where
// the path bends; the camera frames the fight as a whole, its middle in the middle of the
// view, clear of the counters at the top and the cards at the bottom. Sampled from when the
// camera has eased in until either side has lost half its units, over several levels' paths.
TEST_F(CameraFramingTest, ALateFightStaysInTheMiddleOfTheView) {
  int samples = 0;
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    engine::Random::InitState(seed);
    Load(200, 60, 30);
    FSMManager::Instance()->ChangePhase(GamePhase::GAME);
    AllyGroup& army = *GameManager::Instance()->GetAllyGroup();
    for (int frame = 0; frame < 60 * 60 && !army.IsAttacking(); ++frame)
      stage.world.Step();
    ASSERT_TRUE(army.IsAttacking()) << "seed " << seed << ": the army reaches the first group";
    const Group& enemy = *army.GetAttackTarget();
    const size_t allies = army.GetUnits().size();
    const size_t enemies = enemy.GetUnits().size();
    stage.world.RunGameSeconds(1);
    while (army.IsAttacking() && 2 * army.GetUnits().size() >= allies &&
           2 * enemy.GetUnits().size() >= enemies) {
      const Vector3 ours = Projected(army);
      const Vector3 theirs = Projected(enemy);
      for (const Vector3& at : {ours, theirs}) {
        EXPECT_GT(at.y, 0.2f * engine::Screen::height) << "seed " << seed;
        EXPECT_LT(at.y, 0.8f * engine::Screen::height) << "seed " << seed;
      }
      // Where the army's node would leave it: high up and off to the side.
      const Vector3 middle = (ours + theirs) / 2;
      EXPECT_NEAR(middle.x, 0.5f * engine::Screen::width, 0.1f * engine::Screen::width)
          << "seed " << seed;
      EXPECT_GT(middle.y, 0.4f * engine::Screen::height) << "seed " << seed;
      EXPECT_LT(middle.y, 0.56f * engine::Screen::height) << "seed " << seed;
      // Every fighter is in the picture, however far the fight has spread.
      for (const Group* side : {static_cast<const Group*>(&army), &enemy}) {
        for (const Unit* unit : side->GetUnits()) {
          const Vector3 point =
              MainCamera::Instance()->m_Camera->WorldToScreenPoint(unit->GetPosition());
          EXPECT_TRUE(point.x >= 0 && point.x <= engine::Screen::width && point.y >= 0 &&
                      point.y <= engine::Screen::height)
              << "seed " << seed << " " << unit->gameObject()->name() << " at " << point.x << ", "
              << point.y;
        }
      }
      ++samples;
      stage.world.RunGameSeconds(0.25f);
    }
  }
  EXPECT_GE(samples, 4 * 4) << "the fights last long enough to be watched";
}

// The widest army seen pulls the camera back on the march: every ally, feet and life bar,
// stays in the open view between the counters and the upgrade cards.
TEST_F(CameraFramingTest, TheWidestArmyMarchesWhollyInTheOpenView) {
  const testsupport::ArmySize& widest =
      testsupport::kArmySizes[std::size(testsupport::kArmySizes) - 1];
  Load(widest.level, widest.dinoStep, widest.archerStep);
  FSMManager::Instance()->ChangePhase(GamePhase::GAME);
  AllyGroup& army = *GameManager::Instance()->GetAllyGroup();
  ASSERT_EQ(static_cast<int>(army.GetUnits().size()), widest.bodies);
  const engine::Camera& camera = *MainCamera::Instance()->m_Camera;
  // Counters and cards hold still during play.
  float cardsTop = 0;
  for (const auto& card : IncrementalView::Instance()->Buttons())
    cardsTop = std::max(cardsTop, testsupport::ScreenRectOf(card->transform()).yMax());
  const CurrencyView& counters = *CurrencyView::Instance();
  const float countersBottom =
      std::min(testsupport::ScreenRectOf(counters.m_HCContainer.get()).yMin(),
               testsupport::ScreenRectOf(counters.m_SCContainer.get()).yMin());
  ASSERT_GT(cardsTop, 0);
  ASSERT_GT(countersBottom, cardsTop);
  // The camera has had time to ease back.
  stage.world.RunGameSeconds(2);
  int samples = 0;
  for (; samples < 16 && army.GetActionType() == Group::ActionType::MOVE; ++samples) {
    for (const Unit* unit : army.GetUnits()) {
      const Vector3 feet = camera.WorldToScreenPoint(unit->GetPosition());
      const Vector3 bar = camera.WorldToScreenPoint(unit->GetLifeBar()->transform()->position());
      EXPECT_GT(feet.y, cardsTop) << unit->gameObject()->name() << " sample " << samples;
      EXPECT_LT(bar.y, countersBottom) << unit->gameObject()->name() << " sample " << samples;
      for (const Vector3& point : {feet, bar}) {
        EXPECT_GT(point.x, 0) << unit->gameObject()->name() << " sample " << samples;
        EXPECT_LT(point.x, engine::Screen::width) << unit->gameObject()->name();
      }
    }
    stage.world.RunGameSeconds(0.25f);
  }
  EXPECT_GE(samples, 8) << "the army marched long enough to be watched";
}

// Whatever the army's size, the first picture of the menu is taken where the camera then
// rests, and a small army is shown from the plain distance, not from closer.
TEST_F(CameraFramingTest, EveryArmyIsFramedFromTheMenusFirstFrame) {
  for (const testsupport::ArmySize& size : testsupport::kArmySizes) {
    SCOPED_TRACE(size.bodies);
    Load(size.level, size.dinoStep, size.archerStep);
    const MainCamera& rig = *MainCamera::Instance();
    const Vector3 first = rig.transform()->position();
    stage.world.RunGameSeconds(5);
    const Vector3 rest = rig.transform()->position();
    EXPECT_LT(Vector3::Distance(first, rest), 0.05f);
    const float distance = Vector3::Distance(rest, rig.m_Target->transform()->position());
    EXPECT_GE(distance, rig.m_InGameOffset.magnitude() - 0.01f);
    if (size.bodies == testsupport::kArmySizes[0].bodies) {
      EXPECT_NEAR(distance, rig.m_InGameOffset.magnitude(), 0.01f);
    }
  }
}

}  // namespace
