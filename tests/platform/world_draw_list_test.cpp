// The world's draw list, built headless from a real scene and camera: what is left out, how
// finely round shapes are cut, what shares a draw, what casts a shadow and how figures are
// posed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/mesh/procedural_meshes.h"
#include "platform/render/world_draw_list.h"
#include "platform/render/world_meshes.h"
#include "platform/render/world_view.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

// The height in pixels the view is built for. It decides how large a shape appears and so how
// finely it is cut.
constexpr int kPictureHeight = 960;

// A camera at the origin looking along +z, and the props put in front of it.
class WorldDrawListTest : public ::testing::Test {
 protected:
  WorldDrawListTest() { camera = world.Create("Camera")->AddComponent<Camera>(); }

  // The position is set in the world even under a parent, so a parent has to be placed before its
  // props are added; moving it afterwards carries them along.
  GameObject* Prop(MeshShape shape, Vector3 position, Vector3 size, Material* material,
                   Transform* parent = nullptr) {
    GameObject* prop = world.Create("Prop", parent);
    prop->transform()->SetPosition(position);
    auto* filter = prop->AddComponent<MeshFilter>();
    filter->m_Shape = shape;
    filter->m_Size = size;
    prop->AddComponent<MeshRenderer>()->m_Material = Ref<Material>(material);
    return prop;
  }

  // Starts from a new list each time, so no batch of an earlier Build is left over. The meshes are
  // kept, and with them the ids already given out. A test about what stays between frames has to
  // call list.Build itself.
  void Build(const PoseSource& poses = {}) {
    list = WorldDrawList(poses);
    list.Build(world.scene(), WorldView::Of(*camera, kPictureHeight), meshes);
  }

  // Counts drawn objects, not batches, since equal meshes share one batch.
  int OpaqueInstances() const {
    int count = 0;
    for (const WorldBatch& batch : list.opaque())
      count += static_cast<int>(batch.instances.size());
    return count;
  }

  testsupport::SceneFixture world;
  // Belongs to the scene in world; this is only a pointer to it.
  Camera* camera = nullptr;
  Material grey;
  WorldMeshes meshes;
  WorldDrawList list;
};

TEST_F(WorldDrawListTest, WhatTheCameraCannotSeeIsLeftOut) {
  struct Case {
    const char* where;
    Vector3 position;
    bool drawn;
  };
  // The box is one unit wide. At x = -3.2 it reaches from -3.7 to -2.7, across the edge of the
  // view, and at the origin it encloses the camera; both must be kept although the centre is a
  // poor guide.
  const Case cases[] = {
      {"in front", {0, 0, 10}, true},
      {"behind", {0, 0, -10}, false},
      {"far to the side", {50, 0, 10}, false},
      {"beyond the far plane", {0, 0, 1200}, false},
      {"half over the left edge", {-3.2f, 0, 10}, true},
      {"around the camera", {0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    GameObject* prop = Prop(MeshShape::BOX, c.position, Vector3::one(), &grey);
    Build();
    EXPECT_EQ(OpaqueInstances(), c.drawn ? 1 : 0);
    EXPECT_EQ(list.shadows().size(), c.drawn ? 1u : 0u) << "a prop left out casts no shadow";
    // Switched off so that the next row is counted alone; the prop itself stays in the scene. The
    // other tables here do the same.
    prop->SetActive(false);
  }
}

TEST_F(WorldDrawListTest, RoundShapesSeenSmallAreCutCoarser) {
  // A unit sphere covers about 720 / depth pixels here.
  struct Case {
    float depth;
    float size;
    MeshDetail detail;
  };
  // By the rule above the spheres cover about 72, 18 and 3.6 pixels. The last has a radius of 2
  // about z = -0.5, so it reaches from -2.5 to 1.5 with the camera inside, where a size worked out
  // from depth would mean nothing.
  const Case cases[] = {
      {10, 1, {}},
      {40, 1, ProceduralMeshes::kCoarse},
      {200, 1, ProceduralMeshes::kTiny},
      {-0.5f, 4, {}},  // around the camera, its centre behind: never coarsened
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    GameObject* ball = Prop(MeshShape::SPHERE, {0, 0, c.depth}, Vector3::one() * c.size, &grey);
    Build();
    ASSERT_EQ(list.opaque().size(), 1u);
    // A batch holds only the id of its mesh; Source gives the mesh it was made from.
    const std::shared_ptr<const Mesh> drawn = meshes.Source(list.opaque()[0].mesh);
    ASSERT_TRUE(drawn);
    // The number of vertices tells the detail. A unit sphere serves for the row of size 4 too, as
    // size does not change the count.
    EXPECT_EQ(drawn->vertices().size(),
              ProceduralMeshes::Sphere(Vector3::one(), c.detail).vertices().size());
    ball->SetActive(false);
  }
}

TEST_F(WorldDrawListTest, EqualMeshesShareOneBatchWhateverTheirColour) {
  Material red;
  red.m_Color = {1, 0, 0, 1};
  Material textured;
  textured.m_Texture = "textures/path.png";
  Material glass;
  glass.m_Color = {1, 1, 1, 0.5f};
  Prop(MeshShape::BOX, {-1, 0, 10}, Vector3::one(), &grey);
  Prop(MeshShape::BOX, {0, 0, 10}, Vector3::one(), &red);
  Prop(MeshShape::BOX, {1, 0, 10}, Vector3::one(), &grey);
  Prop(MeshShape::BOX, {1, 2, 10}, Vector3::one(), &textured);
  Prop(MeshShape::CYLINDER, {0, 2, 10}, Vector3::one(), &grey);
  Prop(MeshShape::BOX, {0, -2, 12}, Vector3::one(), &glass);
  Prop(MeshShape::BOX, {0, -2, 8}, Vector3::one(), &glass);
  Build();

  // Plain boxes, textured boxes and the cylinder, in the order in which each was first met. The
  // two glass boxes are not among them.
  ASSERT_EQ(list.opaque().size(), 3u);
  const WorldBatch& boxes = list.opaque()[0];
  EXPECT_EQ(boxes.instances.size(), 3u);
  // Texture 0 means that the batch has none.
  EXPECT_EQ(boxes.texture, 0u);
  // Instances keep the order in which the props were made, so the second one is red.
  EXPECT_FLOAT_EQ(boxes.instances[1].color[0], 1);  // the colour travels per instance
  EXPECT_FLOAT_EQ(boxes.instances[1].color[1], 0);
  const WorldBatch& texturedBoxes = list.opaque()[1];
  EXPECT_EQ(texturedBoxes.mesh, boxes.mesh);
  ASSERT_NE(texturedBoxes.texture, 0u);
  EXPECT_EQ(list.textureFile(texturedBoxes.texture), "textures/path.png");
  EXPECT_NE(list.opaque()[2].mesh, boxes.mesh);

  // Translucent ones stay out of the batches and come back to front.
  ASSERT_EQ(list.translucent().size(), 2u);
  EXPECT_GT(list.translucent()[0].depth, list.translucent()[1].depth);
  // Translucent pieces are drawn one by one but use the same mesh ids as the opaque ones.
  EXPECT_EQ(list.translucent()[0].mesh, boxes.mesh);
}

TEST_F(WorldDrawListTest, BatchesKeepTheirPlaceAndEmptyOnesGoOnlyWhenDropped) {
  GameObject* first = Prop(MeshShape::BOX, {0, 0, 10}, Vector3::one(), &grey);
  Prop(MeshShape::CYLINDER, {0, 2, 10}, Vector3::one(), &grey);
  // Built directly on the fixture's list, because its own Build would throw away the batches whose
  // survival is tested here.
  list.Build(world.scene(), WorldView::Of(*camera, kPictureHeight), meshes);
  const MeshId box = list.opaque()[0].mesh;
  first->SetActive(false);
  list.Build(world.scene(), WorldView::Of(*camera, kPictureHeight), meshes);
  ASSERT_EQ(list.opaque().size(), 2u);
  EXPECT_EQ(list.opaque()[0].mesh, box);
  // An empty batch is still there, so whoever walks the list has to cope with zero instances. In
  // return the cylinder keeps its index while the box is away.
  EXPECT_TRUE(list.opaque()[0].instances.empty());
  list.DropEmptyBatches();
  ASSERT_EQ(list.opaque().size(), 1u);
  // What is left is the cylinder, moved up to index 0. Indices taken before DropEmptyBatches no
  // longer hold.
  EXPECT_NE(list.opaque()[0].mesh, box);
}

TEST_F(WorldDrawListTest, WhoCastsABlobShadow) {
  Material glass;
  glass.m_Color = {1, 1, 1, 0.5f};
  struct Case {
    const char* what;
    Vector3 position;  // of the box's centre
    Vector3 size;
    Material* material;
    bool casts;
  };
  // Each row changes the crate in one respect. Heights are given for the centre, so the box at 4.5
  // has its underside at 4 and gets no shadow, while the one at 3.9 hangs at 3.4 and still does.
  const Case cases[] = {
      {"a crate on the ground", {0, 0.5f, 20}, {1, 1, 1}, &grey, true},
      {"a flat patch", {0, 0.05f, 20}, {2, 0.1f, 2}, &grey, false},
      {"a speck", {0, 0.5f, 20}, {0.3f, 1, 0.3f}, &grey, false},
      {"a slab as wide as ground", {0, 0.5f, 20}, {7, 1, 7}, &grey, false},
      {"a crate high in the air", {0, 4.5f, 20}, {1, 1, 1}, &grey, false},
      {"a crate hanging just low enough", {0, 3.9f, 20}, {1, 1, 1}, &grey, true},
      {"a glass crate", {0, 0.5f, 20}, {1, 1, 1}, &glass, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* prop = Prop(MeshShape::BOX, c.position, c.size, c.material);
    Build();
    // An assertion, since the first shadow is read right below.
    ASSERT_EQ(list.shadows().size(), c.casts ? 1u : 0u);
    if (c.casts) {
      const BlobShadow& shadow = list.shadows()[0];
      EXPECT_FLOAT_EQ(shadow.center[0], c.position.x);
      EXPECT_FLOAT_EQ(shadow.center[2], c.position.z);
      EXPECT_LT(shadow.center[1], 0.1f) << "on the ground";
    }
    prop->SetActive(false);
  }

  // The higher a prop stands, the fainter its shadow.
  GameObject* low = Prop(MeshShape::BOX, {0, 0.5f, 20}, Vector3::one(), &grey);
  Build();
  const float lowStrength = list.shadows().at(0).strength;
  low->SetActive(false);
  Prop(MeshShape::BOX, {0, 2.25f, 20}, Vector3::one(), &grey);
  Build();
  // The undersides are at 0 and 1.75. A fade in a straight line that is half gone at 1.75 ends at
  // 3.5, which agrees with the rows above at 3.4 and 4.
  EXPECT_NEAR(list.shadows().at(0).strength, lowStrength * 0.5f, 1e-5f);
}

TEST_F(WorldDrawListTest, AFigureCastsOneShadowForAllItsPartsEvenSmallOnes) {
  GameObject* figure = world.Create("Figure");
  // The figure is inactive while its animator is added and filled, so the states are in place when
  // it is switched on.
  figure->SetActive(false);
  auto* animator = figure->AddComponent<Animator>();
  animator->m_States = {{"Idle", 1, true}};
  figure->SetActive(true);
  figure->transform()->SetPosition({0, 0, 20});
  // Both parts are specks that would cast nothing as props.
  Prop(MeshShape::BOX, {-0.1f, 0.5f, 20}, {0.2f, 1, 0.2f}, &grey, figure->transform());
  Prop(MeshShape::BOX, {0.1f, 0.5f, 20}, {0.2f, 1, 0.2f}, &grey, figure->transform());
  Build();
  ASSERT_EQ(list.shadows().size(), 1u);
  // The parts are centred at -0.1 and 0.1, so a shadow for the pair lies at 0; one taken from a
  // single part would be off to its side.
  EXPECT_NEAR(list.shadows()[0].center[0], 0, 1e-5f);

  // Lying flat, it casts none.
  figure->transform()->SetLocalScale({1, 0.01f, 1});
  Build();
  EXPECT_TRUE(list.shadows().empty());
}

// Rebuilds the full matrix from an instance. Its 12 numbers are the upper three rows, one after
// the other, so row 1, column 3 is number 7; the last row of an affine matrix is 0 0 0 1 and comes
// from the identity.
Matrix4x4 ModelOf(const WorldInstance& instance) {
  Matrix4x4 model = Matrix4x4::identity();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col)
      model(row, col) = instance.rows[row * 4 + col];
  }
  return model;
}

TEST_F(WorldDrawListTest, FiguresAreDrawnAsThePoseSourceSaysAndLeftAsTheyStandWithout) {
  GameObject* figure = world.Create("Figure");
  figure->SetActive(false);
  auto* animator = figure->AddComponent<Animator>();
  animator->m_States = {{"Idle", 1, true}, {"Walk", 2, true}};
  figure->SetActive(true);
  figure->transform()->SetPosition({1, 0, 10});
  // Turned, so that a forward lunge in its own space is not one along the world's z.
  figure->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  // The 0.25 is the time the pose source is later asked with; the log below shows it as 0.250000.
  animator->Play("Walk", -1, 0.25f);
  auto triangle = std::make_shared<Mesh>("Triangle");
  triangle->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  triangle->SetTriangles({0, 1, 2});
  GameObject* leg = world.Create("LegL", figure->transform());
  leg->transform()->SetLocalPosition({0, 0.5f, 0});
  leg->AddComponent<MeshFilter>()->SetSharedMesh(triangle);
  leg->AddComponent<MeshRenderer>()->m_Material = Ref<Material>(&grey);

  // Records the calls in order, so the test sees which names, states and times are asked for as
  // well as the result.
  std::vector<std::string> asked;
  const Matrix4x4 lunge = Matrix4x4::Translate({0, 0, 0.5f});
  const Matrix4x4 swing = Matrix4x4::Rotate(Quaternion::Euler(30, 0, 0));
  PoseSource poses;
  poses.body = [&](std::string_view state, float t) {
    asked.push_back("body " + std::string(state) + " " + std::to_string(t));
    return lunge;
  };
  poses.part = [&](std::string_view part, std::string_view state, float t) {
    asked.push_back(std::string(part) + " " + std::string(state) + " " + std::to_string(t));
    return swing;
  };
  Build(poses);
  // The body is asked for once, then the part by the name of its game object. An object's name is
  // therefore part of the data a pose depends on.
  EXPECT_EQ(asked, (std::vector<std::string>{"body Walk 0.250000", "LegL Walk 0.250000"}));
  const Matrix4x4 root = figure->transform()->localToWorldMatrix();
  const Matrix4x4 standing = leg->transform()->localToWorldMatrix();
  ASSERT_EQ(list.opaque().size(), 1u);
  // Read from the right: the swing turns the leg in its own space, standing puts it in the world,
  // the inverse of root brings it into the figure's space, the lunge moves it there, and root
  // takes it back. Without the inverse the lunge would not follow the figure's turn.
  EXPECT_TRUE(Approximately(ModelOf(list.opaque()[0].instances.at(0)),
                            root * lunge * root.Inverse() * standing * swing));

  // An empty pose source leaves the part where its transform has it, even though the animator is
  // in Walk.
  Build();
  EXPECT_TRUE(Approximately(ModelOf(list.opaque()[0].instances.at(0)), standing));
}

// The body's pose is worked out once per figure for all its parts; each part must still come
// out bit for bit as the whole product taken for that part alone.
TEST_F(WorldDrawListTest, EveryPartOfEveryFigureIsPlacedAsIfPosedAlone) {
  auto triangle = std::make_shared<Mesh>("Triangle");
  triangle->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  triangle->SetTriangles({0, 1, 2});
  struct Figure {
    Vector3 at;
    float turn;
    const char* state;
  };
  std::vector<GameObject*> roots;
  std::vector<GameObject*> parts;
  // Two figures with different places, turns and states, so a body pose carried over from one to
  // the other would show.
  for (const Figure& f : {Figure{{1, 0, 10}, 90, "Walk"}, Figure{{-2, 0.5f, 12}, 35, "Idle"}}) {
    GameObject* figure = world.Create("Figure");
    figure->SetActive(false);
    auto* animator = figure->AddComponent<Animator>();
    animator->m_States = {{"Idle", 1, true}, {"Walk", 2, true}};
    figure->SetActive(true);
    figure->transform()->SetPosition(f.at);
    figure->transform()->SetRotation(Quaternion::Euler(0, f.turn, 0));
    animator->Play(f.state, -1, 0.25f);
    for (const char* name : {"LegL", "Head"}) {
      GameObject* part = world.Create(name, figure->transform());
      // The first letter tells the head from the leg: heads sit at 1.7 and legs at 0.5.
      part->transform()->SetLocalPosition({0.3f, name[0] == 'H' ? 1.7f : 0.5f, 0.1f});
      part->transform()->SetLocalRotation(Quaternion::Euler(10, 20, 0));
      part->AddComponent<MeshFilter>()->SetSharedMesh(triangle);
      part->AddComponent<MeshRenderer>()->m_Material = Ref<Material>(&grey);
      parts.push_back(part);
    }
    roots.push_back(figure);
  }
  // Used both by the pose source and for the expected matrices, so the two start from the same
  // bits.
  const auto bodyPose = [](std::string_view state) {
    return state == "Walk"
               ? Matrix4x4::TRS({0, 0.2f, 0.5f}, Quaternion::Euler(7, 0, 3), {1, 1, 1})
               : Matrix4x4::TRS({0, -0.1f, 0}, Quaternion::Euler(0, 11, 0), {1, 0.9f, 1});
  };
  const auto partPose = [](std::string_view part) {
    return Matrix4x4::Rotate(Quaternion::Euler(part == "Head" ? -15.0f : 30.0f, 5, 0));
  };
  // Counts how often a body is worked out. Four parts on two figures must give 2, not 4.
  int bodiesAsked = 0;
  PoseSource poses;
  poses.body = [&](std::string_view state, float) {
    ++bodiesAsked;
    return bodyPose(state);
  };
  poses.part = [&](std::string_view part, std::string_view, float) { return partPose(part); };
  Build(poses);

  EXPECT_EQ(bodiesAsked, 2) << "once per figure";
  ASSERT_EQ(list.opaque().size(), 1u);
  const std::vector<WorldInstance>& drawn = list.opaque()[0].instances;
  ASSERT_EQ(drawn.size(), parts.size());
  for (GameObject* part : parts) {
    const Animator* figure = part->GetComponentInParent<Animator>();
    const Matrix4x4 root = figure->transform()->localToWorldMatrix();
    // The order of the factors matters to the last bit, since float products depend on how they
    // are grouped. C++ groups from the left, so the first three factors form one product that can
    // be kept per figure; taking the part's two matrices together first could round differently.
    const Matrix4x4 expected = root * bodyPose(figure->GetCurrentState()) * root.Inverse() *
                               part->transform()->localToWorldMatrix() * partPose(part->name());
    // Searches all instances, so the order in which parts are drawn is left open.
    const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const WorldInstance& instance) {
      for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
          // Exact on purpose: an allowance would hide a change in the grouping of the product.
          if (instance.rows[row * 4 + col] != expected(row, col))
            return false;
        }
      }
      return true;
    });
    EXPECT_TRUE(found) << part->name() << " of the figure at " << figure->transform()->position().x;
  }
}

// WorldMeshes has to recognise a mesh by its ownership and not by its address alone, or a new mesh
// could be drawn with the data of an old one.
TEST(WorldMeshesTest, AMeshAtTheAddressOfOneGoneGetsANewIdAndTheOldOneIsForgotten) {
  // Two meshes owned apart but seen at the same address, as when a freed mesh's memory is
  // reused by the next one.
  Mesh storage("Triangle");
  storage.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  storage.SetTriangles({0, 1, 2});
  auto owner = std::make_shared<int>(0);
  // This pointer shares the ownership of owner but points at storage, so the mesh can count as
  // gone while its memory stays valid.
  std::shared_ptr<const Mesh> first(owner, &storage);
  WorldMeshes meshes;
  const MeshId firstId = meshes.Add(first)->id;
  EXPECT_EQ(meshes.Add(first)->id, firstId);
  first.reset();
  // Both holders have to go. While owner still lived, the mesh would count as held.
  owner.reset();

  auto later = std::shared_ptr<const Mesh>(std::make_shared<int>(1), &storage);
  // Adding the new mesh is what makes the old entry be forgotten; nothing else has been called
  // since the release.
  const MeshId laterId = meshes.Add(later)->id;
  EXPECT_NE(laterId, firstId);
  EXPECT_EQ(meshes.Find(firstId), nullptr);
  EXPECT_EQ(meshes.TakeForgotten(), std::vector<MeshId>{firstId});
  // The forgotten ids are handed out once. A caller that frees something for them has to use the
  // list it gets.
  EXPECT_TRUE(meshes.TakeForgotten().empty());

  later.reset();
  // Here no new mesh takes the address, so the sweep itself has to notice that nobody holds the
  // mesh. It also shows that WorldMeshes does not keep an added mesh alive.
  meshes.ForgetUnheld();
  EXPECT_EQ(meshes.TakeForgotten(), std::vector<MeshId>{laterId});
  EXPECT_EQ(meshes.Source(laterId), nullptr);
}

TEST(WorldMeshesTest, AMeshWithoutTrianglesIsNotDrawn) {
  WorldMeshes meshes;
  // Null is the answer for nothing to draw, so the result has to be checked before its id is read.
  EXPECT_EQ(meshes.Add(std::make_shared<const Mesh>("Empty")), nullptr);
  EXPECT_EQ(meshes.Shape(MeshShape::NONE, Vector3::one(), Vector3::zero(), 0), nullptr);
}

}  // namespace
