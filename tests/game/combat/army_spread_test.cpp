// Every ally keeps a body's width from every other while the army marches, at the army
// sizes a player has at the start, the middle and late in the game.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/base/fsm_manager.h"
#include "game/base/save_manager.h"
#include "game/combat/ally_group.h"
#include "game/combat/unit.h"
#include "game/flow/game_manager.h"
#include "platform/physics/collider.h"
#include "support/army_sizes.h"
#include "support/game_stage.h"

using namespace game;
using engine::Vector3;

namespace {

float Ground(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

class ArmySpreadTest : public ::testing::TestWithParam<testsupport::ArmySize> {};

TEST_P(ArmySpreadTest, AfterASecondsMarchNoTwoAlliesOverlap) {
  const testsupport::ArmySize& size = GetParam();
  testsupport::GameStage stage;
  testsupport::GameStage::SetTutorialsDone();
  testsupport::Save(size);
  stage.LoadGame();
  stage.world.Step();
  AllyGroup& army = *GameManager::Instance()->allyGroup();
  const std::vector<Unit*> units = army.GetUnits();
  ASSERT_EQ(static_cast<int>(units.size()), size.bodies);

  FSMManager::Instance()->ChangePhase(GamePhase::GAME);
  stage.world.RunGameSeconds(1);
  ASSERT_EQ(army.GetActionType(), Group::ActionType::MOVE) << "still marching";
  for (size_t a = 0; a < units.size(); ++a) {
    for (size_t b = a + 1; b < units.size(); ++b) {
      const float apart = Ground(units[a]->GetPosition(), units[b]->GetPosition());
      const float bodies = units[a]->GetComponent<engine::Collider>()->worldRadius() +
                           units[b]->GetComponent<engine::Collider>()->worldRadius();
      EXPECT_GE(apart, bodies) << units[a]->gameObject()->name() << " and "
                               << units[b]->gameObject()->name() << " at level " << size.level;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ArmySpreadTest, ::testing::ValuesIn(testsupport::kArmySizes),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
