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

// Every pair of allies whose bodies overlap on the ground, named.
std::vector<std::string> Overlapping(const std::vector<Unit*>& units) {
  std::vector<std::string> pairs;
  for (size_t a = 0; a < units.size(); ++a) {
    for (size_t b = a + 1; b < units.size(); ++b) {
      const float apart = Ground(units[a]->GetPosition(), units[b]->GetPosition());
      const float bodies = units[a]->GetComponent<engine::Collider>()->worldRadius() +
                           units[b]->GetComponent<engine::Collider>()->worldRadius();
      if (apart < bodies)
        pairs.push_back(units[a]->gameObject()->name() + " and " + units[b]->gameObject()->name() +
                        " " + std::to_string(apart) + " apart");
    }
  }
  return pairs;
}

// The real game scene with the army of a saved level, on the march.
class ArmySpreadTest : public ::testing::TestWithParam<testsupport::ArmySize> {
 protected:
  AllyGroup& March() {
    testsupport::GameStage::SetTutorialsDone();
    testsupport::Save(GetParam());
    stage.LoadGame();
    stage.world.Step();
    AllyGroup& army = *GameManager::Instance()->GetAllyGroup();
    EXPECT_EQ(static_cast<int>(army.GetUnits().size()), GetParam().bodies);
    FSMManager::Instance()->ChangePhase(GamePhase::GAME);
    return army;
  }
  testsupport::GameStage stage;
};

TEST_P(ArmySpreadTest, AfterASecondsMarchNoTwoAlliesOverlap) {
  AllyGroup& army = March();
  stage.world.RunGameSeconds(1);
  ASSERT_EQ(army.GetActionType(), Group::ActionType::MOVE) << "still marching";
  for (const std::string& pair : Overlapping(army.GetUnits()))
    ADD_FAILURE() << pair << " at level " << GetParam().level;
}

// Close allies spread round the units they strike instead of piling onto their near side,
// and archers closing in on one target keep their distance from each other.
TEST_P(ArmySpreadTest, InAFightNoTwoAlliesOverlap) {
  AllyGroup& army = March();
  for (int frame = 0; frame < 60 * 60 && !army.IsAttacking(); ++frame)
    stage.world.Step();
  ASSERT_TRUE(army.IsAttacking()) << "the army reaches the first group";
  const Group& enemy = *army.GetAttackTarget();
  // The close allies have run to their targets.
  stage.world.RunGameSeconds(1.5f);
  int samples = 0;
  for (; samples < 12 && army.IsAttacking() && !enemy.GetUnits().empty(); ++samples) {
    for (const std::string& pair : Overlapping(army.GetUnits()))
      ADD_FAILURE() << pair << " at level " << GetParam().level << ", sample " << samples;
    stage.world.RunGameSeconds(0.25f);
  }
  EXPECT_GE(samples, 2) << "the fight lasts long enough to be watched";
}

INSTANTIATE_TEST_SUITE_P(Levels, ArmySpreadTest, ::testing::ValuesIn(testsupport::kArmySizes),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
