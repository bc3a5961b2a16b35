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

// Unlit: the colour drawn is the material's, flashed and hazed.
void PaintUnlit(Material& material, Color colour) {
  material.m_Color = colour;
  material.m_Unlit = true;
}

}  // namespace

class WorldHazeTest : public ::testing::Test {
 protected:
  WorldHazeTest() {
    driver.renderer().SetPass(RenderSlot::World,
                              std::make_unique<WorldPass>(LT_SOURCE_DIR "/data"));
    camera->m_BackgroundColor = sky;
  }

  MeshRenderer* Place(MeshShape shape, Vector3 at, Vector3 size, Material& material) {
    GameObject* object = world.Create("Shape");
    object->transform()->SetPosition(at);
    MeshFilter* filter = object->AddComponent<MeshFilter>();
    filter->m_Shape = shape;
    filter->m_Size = size;
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    renderer->m_Material = Ref<Material>(&material);
    return renderer;
  }

  testsupport::Picture Drawn() {
    const std::string path = dir.File("world.png");
    driver.CaptureNow(path);
    return testsupport::Picture::Load(path);
  }

  // The pixel where `at` is seen is `expected`, within `tolerance` a channel.
  void ExpectSeen(const testsupport::Picture& picture, const char* what, Vector3 at, Color expected,
                  float tolerance) {
    const Vector3 onScreen = camera->WorldToScreenPoint(at);
    const testsupport::Picture::Rgb pixel = picture.AtScreen(onScreen.x, onScreen.y);
    EXPECT_NEAR(pixel.r, expected.r, tolerance) << what;
    EXPECT_NEAR(pixel.g, expected.g, tolerance) << what;
    EXPECT_NEAR(pixel.b, expected.b, tolerance) << what;
  }

  testsupport::SceneFixture world;
  WindowedDriver driver;
  testsupport::TempDir dir;
  Camera* camera = world.Create("Camera")->AddComponent<Camera>();
  const Color sky{0.1f, 0.2f, 0.9f, 1};
};

TEST_F(WorldHazeTest, ASmallFarBoxAndTheGroundUnderItAreHazedByTheirDistance) {
  Material grey, red;
  PaintUnlit(grey, {0.8f, 0.8f, 0.8f, 1});
  PaintUnlit(red, {0.9f, 0.1f, 0.1f, 1});
  Place(MeshShape::QUAD, {0, -2, 200}, {60, 0, 400}, grey);
  Place(MeshShape::BOX, {0, 3, 100}, {3, 3, 3}, red);

  const testsupport::Picture picture = Drawn();
  struct Case {
    const char* what;
    Vector3 at;  // a point seen on its surface
    Color colour;
  };
  for (const Case& c :
       {Case{"near ground", {0, -2, 12}, grey.m_Color}, Case{"ground", {0, -2, 100}, grey.m_Color},
        Case{"far ground", {0, -2, 300}, grey.m_Color}, Case{"box", {0, 3, 98.5f}, red.m_Color}})
    ExpectSeen(picture, c.what, c.at, Hazed(c.colour, sky, c.at.magnitude()), 0.04f);
}

TEST_F(WorldHazeTest, AHalfFlashedShapeIsHalfwayToWhiteHazedAtCornersOrPerPixel) {
  Material red;
  PaintUnlit(red, {0.9f, 0.1f, 0.1f, 1});
  // A flat quad (per-pixel haze) on the left, a box (haze at corners) on the right, both
  // near enough to show no haze.
  Place(MeshShape::QUAD, {-3, -2, 20}, {4, 0, 6}, red)->m_Flash = 0.5f;
  Place(MeshShape::BOX, {3, 0, 20}, {3, 3, 3}, red)->m_Flash = 0.5f;

  const testsupport::Picture picture = Drawn();
  const Color halfway{0.95f, 0.55f, 0.55f, 1};
  for (const auto& [what, at] :
       {std::pair{"quad", Vector3{-3, -2, 20}}, std::pair{"box", Vector3{3, 0, 18.5f}}})
    ExpectSeen(picture, what, at, halfway, 0.02f);
}
