// However wide the army, no prop stands where one of its units walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "game/base/fsm_manager.h"
#include "game/combat/ally_group.h"
#include "game/combat/unit.h"
#include "game/flow/game_manager.h"
#include "game/level/level_generator.h"
#include "game/level/line_renderer_plus.h"
#include "platform/core/transform.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "support/army_sizes.h"
#include "support/game_stage.h"

using namespace game;
using engine::Vector3;

namespace {

// Distance on the ground plane alone. Height is ignored, so a unit passing under or over a shape
// still counts as touching it.
float Ground(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

struct Prop {
  const engine::GameObject* object;
  Vector3 at;
  float radius;  // of its footprint on the ground
};

// How far from its node a prop's shapes reach on the ground.
float FootprintOf(const engine::GameObject& prop) {
  // A prop without mesh filters keeps radius 0 and is then tested as a bare point.
  float radius = 0;
  for (const engine::MeshFilter* shape : prop.GetComponentsInChildren<engine::MeshFilter>()) {
    const Vector3 size = shape->m_Size;
    // A box counts by half its diagonal, so that it is covered however it is turned about the
    // vertical: 6 by 8 gives hypot(6, 8) / 2 = 5. Other shapes count by half their larger side.
    const float half = shape->m_Shape == engine::MeshShape::BOX ? std::hypot(size.x, size.z) / 2
                                                                : std::max(size.x, size.z) / 2;
    // The shape's offset from the node is added to its reach: a shape 3 away with a reach of 2
    // makes the radius at least 5.
    radius = std::max(radius,
                      Ground(shape->transform()->position(), prop.transform()->position()) + half);
  }
  return radius;
}

std::vector<Prop> PropsOf(const LevelGenerator& level) {
  std::vector<Prop> props;
  const engine::Transform& holder = *level.transform();
  for (int i = 0; i < holder.childCount(); ++i) {
    const engine::GameObject& prop = *holder.GetChild(i)->gameObject();
    // The ground and the lines hang under the same holder as the props but lie where the army
    // walks, so counting them would report a touch on nearly every step.
    if (prop.GetComponent<engine::MeshRenderer>() == level.m_GroundRenderer.get() ||
        prop.GetComponent<LineRendererPlus>())
      continue;
    props.push_back({&prop, prop.transform()->position(), FootprintOf(prop)});
  }
  return props;
}

// The widest army seen, marching levels from their start to their last fight: every ring of
// its formations in use, along the bends of several levels' paths.
class PropsClearOfArmyTest : public ::testing::TestWithParam<int> {};

TEST_P(PropsClearOfArmyTest, NoPropTouchesAMarchingUnitOfTheWidestArmy) {
  // The last entry is taken as the widest, so the table must keep its largest army at the end.
  const testsupport::ArmySize& widest =
      testsupport::kArmySizes[std::size(testsupport::kArmySizes) - 1];
  testsupport::GameStage stage;
  testsupport::GameStage::SetTutorialsDone();
  testsupport::Save({GetParam(), widest.dinoStep, widest.archerStep, widest.bodies});
  stage.LoadGame();
  stage.world.Step();
  // Positions and radii are read once here and reused for the whole march, so a prop moved later
  // would be tested at its old place.
  const std::vector<Prop> props = PropsOf(*LevelGenerator::Instance());
  ASSERT_FALSE(props.empty());
  AllyGroup& army = *GameManager::Instance()->GetAllyGroup();
  // A smaller army than the one saved would keep clear of the props too easily and prove nothing.
  ASSERT_EQ(static_cast<int>(army.GetUnits().size()), widest.bodies);

  FSMManager::Instance()->ChangePhase(GamePhase::GAME);
  int marchingSteps = 0;
  int touches = 0;
  // The march is cut off after 5400 steps, 90 seconds at 60 steps a second, and ends earlier when
  // the level leaves the GAME phase.
  for (int step = 0; step < 60 * 90 && FSMManager::Instance()->CurrentPhase() == GamePhase::GAME;
       ++step) {
    stage.world.Step();
    if (army.GetActionType() != Group::ActionType::MOVE)
      continue;
    ++marchingSteps;
    for (const Unit* unit : army.GetUnits()) {
      const Vector3 at = unit->GetPosition();
      const float body = unit->GetComponent<engine::Collider>()->worldRadius();
      for (const Prop& prop : props) {
        // The counter rises on each touch because the distance is tested first, while the message
        // is written for the first five. The final check therefore still sees the full number.
        if (Ground(at, prop.at) < body + prop.radius && touches++ < 5)
          ADD_FAILURE() << prop.object->name() << " at " << prop.at.x << ", " << prop.at.z
                        << " touches " << unit->gameObject()->name() << " at " << at.x << ", "
                        << at.z << " (step " << step << ")";
      }
    }
  }
  // More than 600 marching steps are required, since an army that never moved would also show no
  // touches.
  EXPECT_GT(marchingSteps, 60 * 10) << "the army marched long enough to pass many props";
  EXPECT_EQ(touches, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, PropsClearOfArmyTest, ::testing::Values(80, 81, 82, 83, 84),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
