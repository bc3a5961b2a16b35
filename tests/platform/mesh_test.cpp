/*
 * Tests meshes from their raw arrays up to the filter and renderer that show them. The first tests
 * fill a mesh by hand and check its computed normals and its refusal of arrays that do not fit
 * together. The next ones hold the generated shapes to geometric rules instead of stored vertices,
 * so a change in tessellation does not break them. The last ones write JSON assets to a temporary
 * directory, point the global asset root there and load them, so the root has to be set before a
 * load and put back afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/mesh/procedural_meshes.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

// A unit square in the ground plane, its corners clockwise seen from above. For triangle 0, 1, 2
// the edges from corner 0 are (0, 0, 1) and (1, 0, 1), and their cross product is (0, 1, 0), so it
// faces up.
Mesh Square() {
  Mesh mesh("Square");
  mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
  mesh.SetTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

TEST(MeshTest, NormalsFaceTheSideFromWhichCornersRunClockwise) {
  Mesh up = Square();
  up.RecalculateNormals();
  for (const Vector3& normal : up.normals())
    EXPECT_TRUE(Approximately(normal, Vector3::up()));

  Mesh down = Square();
  // The last two corners of each triangle are swapped, which turns the winding and with it the
  // normal.
  down.SetTriangles({0, 2, 1, 0, 3, 2});
  down.RecalculateNormals();
  EXPECT_TRUE(Approximately(down.normals()[0], Vector3::down()));
}

TEST(MeshTest, NormalsOfATinyMeshAreStillUnitLength) {
  Mesh mesh("Tiny");
  // The cross product of these edges is only 1e-8 long, so a normalisation that takes short
  // vectors for zero would lose this normal.
  mesh.SetVertices({{0, 0, 0}, {0, 0, 1e-4f}, {1e-4f, 0, 0}});
  mesh.SetTriangles({0, 1, 2});
  mesh.RecalculateNormals();
  EXPECT_TRUE(Approximately(mesh.normals()[0], Vector3::up()));
}

TEST(MeshTest, InconsistentArraysAreRefusedWithAnError) {
  LogCapture log;
  Mesh mesh = Square();
  // Four vertices allow indices 0 to 3. The calls below break one rule each: whole triangles, no
  // negative index, one UV per vertex, and no vertex removed that a triangle still names.
  EXPECT_FALSE(mesh.SetTriangles({0, 1, 4}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1}));
  EXPECT_FALSE(mesh.SetTriangles({0, -1, 2}));
  EXPECT_FALSE(mesh.SetUV({{0, 0}}));
  EXPECT_FALSE(mesh.SetVertices({{0, 0, 0}}));  // its triangles name vertex 3
  // A refused call leaves the earlier arrays as they were, and each of the five refusals logs one
  // error.
  EXPECT_EQ(mesh.triangles().size(), 6u);
  EXPECT_EQ(mesh.vertices().size(), 4u);
  EXPECT_EQ(log.Count(LogLevel::Error), 5);
  EXPECT_TRUE(log.Contains("Mesh \"Square\": triangle index 4 names no vertex"));
}

TEST(ProceduralMeshesTest, EveryShapeFillsItsBoxWithOutwardFaces) {
  const Vector3 size(2, 3, 1.5f);
  for (MeshShape shape : {MeshShape::BOX, MeshShape::SPHERE, MeshShape::CYLINDER,
                          MeshShape::CAPSULE, MeshShape::CONE, MeshShape::QUAD}) {
    const Mesh mesh = ProceduralMeshes::Create(shape, size);
    SCOPED_TRACE(mesh.name());
    // These are fatal checks because the code below reads the first vertex and would prove nothing
    // about a mesh without triangles.
    ASSERT_FALSE(mesh.triangles().empty());
    ASSERT_EQ(mesh.uv().size(), mesh.vertices().size());
    ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
    Vector3 min = mesh.vertices()[0], max = min;
    for (const Vector3& v : mesh.vertices()) {
      min = Vector3::Min(min, v);
      max = Vector3::Max(max, v);
    }
    const Vector3 extent = shape == MeshShape::QUAD ? Vector3(size.x, 0, size.z) : size;
    EXPECT_TRUE(Approximately(max - min, extent, 1e-4f));
    // Opposite corners of the bounds cancel out only when the shape is centred on the origin,
    // which the outward test below relies on.
    EXPECT_TRUE(Approximately(max + min, Vector3::zero(), 1e-4f));
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
      const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      const Vector3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
      // Every shape is convex about its centre; the flat quad faces up.
      const Vector3 outward = shape == MeshShape::QUAD ? Vector3::up() : centre;
      // Strictly greater than zero, so a triangle without area fails as well as one wound the
      // wrong way.
      ASSERT_GT(Vector3::Dot(face, outward), 0) << "triangle " << i / 3;
    }
    for (const Vector3& normal : mesh.normals())
      ASSERT_NEAR(normal.magnitude(), 1, 1e-4);
  }
  EXPECT_TRUE(ProceduralMeshes::Create(MeshShape::NONE, size).vertices().empty());
}

TEST(ProceduralMeshesTest, SharedMeshesAreOnePerShapeAndSize) {
  auto a = ProceduralMeshes::Shared(MeshShape::CONE, {1, 2, 1});
  EXPECT_EQ(a, ProceduralMeshes::Shared(MeshShape::CONE, {1, 2, 1}));
  EXPECT_NE(a, ProceduralMeshes::Shared(MeshShape::CONE, {1, 3, 1}));
  EXPECT_NE(a, ProceduralMeshes::Shared(MeshShape::BOX, {1, 2, 1}));
  // The centre is part of the key too: the same cone moved up by 1 is another mesh.
  EXPECT_NE(a, ProceduralMeshes::Shared(MeshShape::CONE, {1, 2, 1}, {0, 1, 0}));
}

class MeshDataTest : public ::testing::Test {
 protected:
  // This body runs before the members are destroyed, so the global root has left the temporary
  // directory before that directory object goes.
  ~MeshDataTest() override { AssetDatabase::SetRoot(testsupport::DataDir()); }
  void Write(const std::string& path, const std::string& text) {
    std::ofstream(dir.Path() / path) << text;
  }
  testsupport::SceneFixture world;
  testsupport::TempDir dir;
};

TEST_F(MeshDataTest, PropsAreDescribedByShapeSizeAndMaterial) {
  Write("bark.json", R"({"type": "Material", "m_Color": "#6b4a2b"})");
  Write("tree.json", R"({"type": "Template", "root": {"name": "Tree", "components": [
    {"type": "MeshFilter", "m_Shape": "CYLINDER", "m_Size": [0.3, 2, 0.3], "m_Center": [0, 1, 0]},
    {"type": "MeshRenderer", "m_Material": "bark.json"}]}})");
  AssetDatabase::SetRoot(dir.Path());
  GameObject* tree =
      Instantiate(*AssetDatabase::Load<GameObject>("tree.json"), {}, Quaternion::identity());
  auto* filter = tree->GetComponent<MeshFilter>();
  ASSERT_TRUE(filter->sharedMesh());
  EXPECT_EQ(filter->sharedMesh()->name(), "Cylinder");
  EXPECT_EQ(filter->sharedMesh(),
            ProceduralMeshes::Shared(MeshShape::CYLINDER, {0.3f, 2, 0.3f}, {0, 1, 0}));
  // Stood on the ground by its centre, with the normals of the unmoved shape.
  const Mesh centred = ProceduralMeshes::Cylinder({0.3f, 2, 0.3f});
  // Compared index by index, so moving a shape must also keep the order of its vertices.
  for (size_t i = 0; i < centred.vertices().size(); ++i) {
    ASSERT_TRUE(Approximately(filter->sharedMesh()->vertices()[i],
                              centred.vertices()[i] + Vector3(0, 1, 0)));
    ASSERT_TRUE(Approximately(filter->sharedMesh()->normals()[i], centred.normals()[i]));
  }
  ASSERT_TRUE(tree->GetComponent<MeshRenderer>()->material());
  // The JSON gives no name, so the material takes that of its file without the extension.
  EXPECT_EQ(tree->GetComponent<MeshRenderer>()->material()->name(), "bark");

  auto own = std::make_shared<Mesh>(Square());
  filter->SetSharedMesh(own);
  EXPECT_EQ(filter->sharedMesh(), own);
}

TEST_F(MeshDataTest, UnknownShapeNamesTheFileFieldAndChoices) {
  Write("rock.json", R"({"type": "Template", "root": {"name": "Rock", "components": [
    {"type": "MeshFilter", "m_Shape": "ROCK"}]}})");
  AssetDatabase::SetRoot(dir.Path());
  // Caught by hand instead of with EXPECT_THROW so that the whole message can be compared: the
  // file, the path to the field inside it, then the accepted values.
  try {
    AssetDatabase::Load("rock.json");
    FAIL() << "loaded";
  } catch (const DataError& error) {
    EXPECT_EQ(std::string(error.what()),
              "rock.json: /root/components/0/m_Shape: expected a whole number or one of \"NONE\" "
              "\"BOX\" \"SPHERE\" \"CYLINDER\" \"CAPSULE\" \"CONE\" \"QUAD\"");
  }
}

}  // namespace
