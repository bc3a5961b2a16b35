/*
 * Builds ribbon meshes from short lists of points and compares vertices, texture coordinates and
 * triangles with values worked out by hand. Each point gives a left and a right vertex, at indices
 * 2i and 2i + 1, and each pair of neighbouring points gives a quad. Build makes a new object on
 * every call, so a mesh from an earlier call can still be read after a later one.
 */
#include <gtest/gtest.h>

#include "game/level/line_renderer_plus.h"
#include "platform/log/log.h"
#include "support/scene_fixture.h"

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

class LineRendererPlusTest : public ::testing::Test {
 protected:
  const engine::Mesh& Build(std::vector<Vector3> positions, float thickness) {
    line = world.Create("Line")->AddComponent<LineRendererPlus>();
    line->m_Positions = std::move(positions);
    line->m_Thickness = thickness;
    line->Generate();
    return *line->GetComponent<engine::MeshFilter>()->sharedMesh();
  }

  testsupport::SceneFixture world;
  LineRendererPlus* line = nullptr;
};

TEST_F(LineRendererPlusTest, TwoPointsGiveOneQuadFacingUpWithTextureAlongInHalfWidths) {
  const engine::Mesh& mesh = Build({{0, 0, 0}, {0, 0, 2}}, 0.5f);
  EXPECT_EQ(mesh.name(), "Line");
  EXPECT_EQ(mesh.vertices(),
            (std::vector<Vector3>{{-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 0, 2}, {0.5f, 0, 2}}));
  // Texture y is the distance along the line divided by the thickness: 2 / 0.5 = 4.
  EXPECT_EQ(mesh.uv(), (std::vector<Vector2>{{0, 0}, {1, 0}, {0, 4}, {1, 4}}));
  // The winding decides which side is visible. For 1, 0, 3 the edges (-1, 0, 0) and (0, 0, 2) have
  // the cross product (0, 2, 0), which points up.
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{1, 0, 3, 0, 2, 3}));
  for (const Vector3& normal : mesh.normals())
    EXPECT_TRUE(engine::Approximately(normal, Vector3::up()));
  // Both holders were missing and are added; the renderer is remembered too.
  EXPECT_EQ(line->m_MeshFilter.get(), line->GetComponent<engine::MeshFilter>());
  EXPECT_EQ(line->m_MeshRenderer.get(), line->GetComponent<engine::MeshRenderer>());
}

TEST_F(LineRendererPlusTest, OnePointGivesTwoVerticesAndNoTriangle) {
  const engine::Mesh& mesh = Build({{1, 0, 1}}, 2);
  // With no segment to follow, the sides lie along world x: 1 - 2 = -1 and 1 + 2 = 3.
  EXPECT_EQ(mesh.vertices(), (std::vector<Vector3>{{-1, 0, 1}, {3, 0, 1}}));
  EXPECT_TRUE(mesh.triangles().empty());
}

TEST_F(LineRendererPlusTest, SidesFollowTheArrivingSegmentExceptAtTheFirstPoint) {
  // Heading along -z: the first pair keeps world right, the later ones turn to -x.
  const engine::Mesh& back = Build({{0, 0, 0}, {0, 0, -1}, {0, 0, -2}}, 1);
  EXPECT_EQ(back.vertices()[0], Vector3(-1, 0, 0));
  EXPECT_EQ(back.vertices()[2], Vector3(1, 0, -1));
  EXPECT_EQ(back.vertices()[4], Vector3(1, 0, -2));
  // At a bend the cross-section is square to the segment that arrives.
  const engine::Mesh& bend = Build({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, 1);
  // The last segment runs along +x, so its right is -z: the left vertex is at z = 1 + 1 and the
  // right one at z = 1 - 1.
  EXPECT_TRUE(engine::Approximately(bend.vertices()[4], {1, 0, 2}));
  EXPECT_TRUE(engine::Approximately(bend.vertices()[5], {1, 0, 0}));
  EXPECT_FLOAT_EQ(bend.uv()[5].y, 2);
}

TEST_F(LineRendererPlusTest, AnEmptyLineIsAnErrorAndBuildsNothing) {
  engine::LogCapture log;
  line = world.Create("Line")->AddComponent<LineRendererPlus>();
  line->Generate();
  EXPECT_TRUE(log.Contains("LineRendererPlus \"Line\": m_Positions is empty"));
  // The error comes before the mesh holders are added, so the object is left as it was.
  EXPECT_FALSE(line->GetComponent<engine::MeshFilter>());
}

}  // namespace
