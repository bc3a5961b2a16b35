// The shipped levels keep their props off the band the army walks, bends included.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/base/enviro_data.h"
#include "game/base/save_manager.h"
#include "game/level/level_generator.h"
#include "game/level/line_renderer_plus.h"
#include "platform/core/transform.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/path/bezier_path_component.h"
#include "platform/path/vertex_path.h"
#include "support/game_stage.h"

using namespace game;
using engine::Vector3;

namespace {

// The parameter is the saved level number, so each value builds a different shipped level.
class LevelPropsTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelPropsTest, EveryPropStandsItsClearanceFromEveryStretchOfThePath) {
  testsupport::GameStage stage;
  testsupport::GameStage::SetTutorialsDone();
  // Saved before LoadGame, because the level is generated during loading.
  engine::Preferences::SetInt(SaveManager::c_LevelSaveKey, GetParam());
  stage.LoadGame();
  const LevelGenerator& level = *LevelGenerator::Instance();
  // If the clearance were no wider than half the path, props could pass the check below while
  // standing on the path.
  ASSERT_GT(level.m_PropClearance, level.m_PathWidth / 2) << "props stay off the path itself";
  const engine::VertexPath& path = level.GetPath()->vertexPath();
  const engine::Transform& props = *level.transform();
  int placed = 0;
  for (int i = 0; i < props.childCount(); ++i) {
    const engine::GameObject& prop = *props.GetChild(i)->gameObject();
    // The ground and the ribbon are children of the generator as well. They are recognised by
    // component, so new prop names need no change here.
    if (prop.GetComponent<engine::MeshRenderer>() == level.m_GroundRenderer.get() ||
        prop.GetComponent<LineRendererPlus>())
      continue;
    const Vector3 at = prop.transform()->position();
    // The nearest point is sought along the whole path, not just at the prop's own row, so a later
    // bend that swings close to it counts too.
    const Vector3 nearest = path.GetPointAtDistance(path.GetClosestDistanceAlongPath(at));
    EXPECT_GE(std::hypot(at.x - nearest.x, at.z - nearest.z), level.m_PropClearance - 1e-3f)
        << prop.name() << " at " << at.x << ", " << at.z;
    ++placed;
  }
  // Pushed out, not thrown away: nearly every row keeps its four props.
  const float rows = std::ceil(path.length() / level.GetCurrentEnviro()->m_PropOffset);
  // With a length of 60 and an offset of 3 there are 20 rows, 80 places, and at least 72 props
  // must remain.
  EXPECT_GE(placed, 0.9f * 4 * rows);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPropsTest, ::testing::Values(1, 2, 3, 4, 20, 80),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
