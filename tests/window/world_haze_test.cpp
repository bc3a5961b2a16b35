// The haze toward the sky: mixed in at the corners of small shapes, per pixel on the ground,
// whose triangles reach from under the camera to the horizon. Either way the colour the
// corners pass on is the lit one whole, flash included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/render/windowed_driver.h"
#include "platform/render/world_pass.h"
#include "support/scene_fixture.h"
#include "window/picture.h"

using namespace engine;

namespace {

// As the world shader hazes: from 45 to 160 away, up to 0.85 of the sky.
Color Hazed(Color colour, Color sky, float distance) {
  const float haze = std::clamp((distance - 45.0f) / (160.0f - 45.0f), 0.0f, 1.0f) * 0.85f;
  return {colour.r + (sky.r - colour.r) * haze, colour.g + (sky.g - colour.g) * haze,
          colour.b + (sky.b - colour.b) * haze, 1};
}

MeshRenderer* Place(testsupport::SceneFixture& world, MeshShape shape, Vector3 at, Vector3 size,
                    Material& material) {
  GameObject* object = world.Create("Shape");
  object->transform()->SetPosition(at);
  MeshFilter* filter = object->AddComponent<MeshFilter>();
  filter->m_Shape = shape;
  filter->m_Size = size;
  MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
  renderer->m_Material = Ref<Material>(&material);
  return renderer;
}

}  // namespace

TEST(WorldHazeTest, ASmallFarBoxAndTheGroundUnderItAreHazedByTheirDistance) {
  testsupport::SceneFixture world;
  WindowedDriver driver;
  driver.renderer().SetPass(RenderSlot::World, std::make_unique<WorldPass>(LT_SOURCE_DIR "/data"));
  Camera* camera = world.Create("Camera")->AddComponent<Camera>();
  const Color sky{0.1f, 0.2f, 0.9f, 1};
  camera->m_BackgroundColor = sky;

  // Unlit: the colour drawn is the material's, hazed.
  Material grey;
  grey.m_Color = {0.8f, 0.8f, 0.8f, 1};
  grey.m_Unlit = true;
  Material red;
  red.m_Color = {0.9f, 0.1f, 0.1f, 1};
  red.m_Unlit = true;
  Place(world, MeshShape::QUAD, {0, -2, 200}, {60, 0, 400}, grey);
  Place(world, MeshShape::BOX, {0, 3, 100}, {3, 3, 3}, red);

  testsupport::TempDir dir;
  const std::string path = dir.File("haze.png");
  driver.CaptureNow(path);
  const testsupport::Picture picture = testsupport::Picture::Load(path);
  struct Case {
    const char* what;
    Vector3 at;  // a point seen on its surface
    Color colour;
  };
  for (const Case& c :
       {Case{"near ground", {0, -2, 12}, grey.m_Color}, Case{"ground", {0, -2, 100}, grey.m_Color},
        Case{"far ground", {0, -2, 300}, grey.m_Color}, Case{"box", {0, 3, 98.5f}, red.m_Color}}) {
    const Color expected = Hazed(c.colour, sky, c.at.magnitude());
    const Vector3 onScreen = camera->WorldToScreenPoint(c.at);
    const testsupport::Picture::Rgb pixel = picture.AtScreen(onScreen.x, onScreen.y);
    EXPECT_NEAR(pixel.r, expected.r, 0.04f) << c.what;
    EXPECT_NEAR(pixel.g, expected.g, 0.04f) << c.what;
    EXPECT_NEAR(pixel.b, expected.b, 0.04f) << c.what;
  }
}

TEST(WorldHazeTest, AHalfFlashedShapeIsHalfwayToWhiteHazedAtCornersOrPerPixel) {
  testsupport::SceneFixture world;
  WindowedDriver driver;
  driver.renderer().SetPass(RenderSlot::World, std::make_unique<WorldPass>(LT_SOURCE_DIR "/data"));
  Camera* camera = world.Create("Camera")->AddComponent<Camera>();
  const Color sky{0.1f, 0.2f, 0.9f, 1};
  camera->m_BackgroundColor = sky;

  Material red;
  red.m_Color = {0.9f, 0.1f, 0.1f, 1};
  red.m_Unlit = true;
  // A flat quad (per-pixel haze) on the left, a box (haze at corners) on the right, both
  // near enough to show no haze.
  Place(world, MeshShape::QUAD, {-3, -2, 20}, {4, 0, 6}, red)->m_Flash = 0.5f;
  Place(world, MeshShape::BOX, {3, 0, 20}, {3, 3, 3}, red)->m_Flash = 0.5f;

  testsupport::TempDir dir;
  const std::string path = dir.File("flash.png");
  driver.CaptureNow(path);
  const testsupport::Picture picture = testsupport::Picture::Load(path);
  const Color expected{0.95f, 0.55f, 0.55f, 1};
  for (const auto& [what, at] :
       {std::pair{"quad", Vector3{-3, -2, 20}}, std::pair{"box", Vector3{3, 0, 18.5f}}}) {
    const Vector3 onScreen = camera->WorldToScreenPoint(at);
    const testsupport::Picture::Rgb pixel = picture.AtScreen(onScreen.x, onScreen.y);
    EXPECT_NEAR(pixel.r, expected.r, 0.02f) << what;
    EXPECT_NEAR(pixel.g, expected.g, 0.02f) << what;
    EXPECT_NEAR(pixel.b, expected.b, 0.02f) << what;
  }
}
