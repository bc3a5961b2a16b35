#include <gtest/gtest.h>

#include <vector>

#include "game/camera_input/main_camera.h"
#include "game/combat/ally_group.h"
#include "game/combat/unit.h"
#include "game/flow/game_manager.h"
#include "game_stage.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"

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
  const Vector3 first = Projected(*GameManager::Instance()->allyGroup());
  stage.world.RunGameSeconds(5);
  const Vector3 rest = Projected(*GameManager::Instance()->allyGroup());
  EXPECT_NEAR(first.x, rest.x, 1) << "screen pixels";
  EXPECT_NEAR(first.y, rest.y, 1);
  // And the army stands in the open lower middle, above the upgrade cards.
  EXPECT_GT(rest.y, 0.25f * engine::Screen::height);
  EXPECT_LT(rest.y, 0.6f * engine::Screen::height);
  EXPECT_NEAR(rest.x, 0.5f * engine::Screen::width, 0.1f * engine::Screen::width);
}

// A late fight spreads both groups far from the army's node; the camera frames the fight as
// a whole, clear of the counters at the top and the cards at the bottom.
TEST_F(CameraFramingTest, ALateFightStaysInTheMiddleOfTheView) {
  Load(200, 60, 30);
  FSMManager::Instance()->ChangePhase(GamePhase::GAME);
  AllyGroup& army = *GameManager::Instance()->allyGroup();
  for (int frame = 0; frame < 60 * 60 && !army.IsAttacking(); ++frame)
    stage.world.Step();
  ASSERT_TRUE(army.IsAttacking()) << "the army reaches the first group";
  const Group* enemy = army.GetAttackTarget();
  ASSERT_NE(enemy, nullptr);
  // The camera eases in over the first second of the fight, then holds it.
  stage.world.RunGameSeconds(1.5f);
  int samples = 0;
  for (;
       samples < 12 && army.IsAttacking() && !army.GetUnits().empty() && !enemy->GetUnits().empty();
       ++samples) {
    for (const Group* side : {static_cast<const Group*>(&army), enemy}) {
      const Vector3 at = Projected(*side);
      EXPECT_GT(at.y, 0.2f * engine::Screen::height) << "sample " << samples;
      EXPECT_LT(at.y, 0.8f * engine::Screen::height) << "sample " << samples;
      EXPECT_GT(at.x, 0) << "sample " << samples;
      EXPECT_LT(at.x, engine::Screen::width) << "sample " << samples;
      // Every fighter is in the picture, however far the fight has spread.
      for (const Unit* unit : side->GetUnits()) {
        const Vector3 point =
            MainCamera::Instance()->m_Camera->WorldToScreenPoint(unit->GetPosition());
        EXPECT_TRUE(point.x >= 0 && point.x <= engine::Screen::width && point.y >= 0 &&
                    point.y <= engine::Screen::height)
            << "sample " << samples << " " << unit->gameObject()->name();
      }
    }
    stage.world.RunGameSeconds(0.25f);
  }
  EXPECT_GE(samples, 4) << "the fight lasts long enough to be watched";
}

}  // namespace
