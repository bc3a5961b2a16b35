// Textured and plain objects in one frame: each world program draws only its own kind.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/windowed_driver.h"
#include "platform/render/world_pass.h"
#include "support/scene_fixture.h"
#include "window/picture.h"

using namespace engine;

namespace {

// A one-colour picture file.
void WriteFlatPng(const std::string& path, Uint8 r, Uint8 g, Uint8 b) {
  // RGBA32 names the order of the bytes in memory, red first, whatever the machine's endianness.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  // A fatal assertion needs a void function and leaves only this helper, so the test itself would
  // carry on without the picture.
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
  WritePngFile(path, *surface);
  SDL_FreeSurface(surface);
}

GameObject* Box(testsupport::SceneFixture& world, Vector3 at, Material& material) {
  GameObject* box = world.Create("Box");
  box->transform()->SetPosition(at);
  MeshFilter* filter = box->AddComponent<MeshFilter>();
  filter->m_Shape = MeshShape::BOX;
  // Two units a side puts each face one unit from the centre, which the sampling point in the test
  // relies on.
  filter->m_Size = {2, 2, 2};
  box->AddComponent<MeshRenderer>()->m_Material = Ref<Material>(&material);
  return box;
}

}  // namespace

TEST(WorldTextureTest, ATexturedBoxShowsItsPictureTintedAndAPlainOneOnlyItsColour) {
  testsupport::SceneFixture world;
  testsupport::TempDir data;
  // The world pass is given this directory as its data root, and the material names its picture
  // relative to it, so the folder and file must match that name and exist before the frame is
  // drawn.
  std::filesystem::create_directory(data.Path() / "textures");
  WriteFlatPng(data.File("textures/cyan.png"), 50, 230, 230);
  WindowedDriver driver;
  driver.renderer().SetPass(RenderSlot::World, std::make_unique<WorldPass>(data.Path().string()));

  GameObject* rig = world.Create("Camera");
  rig->transform()->SetPosition({0, 4, -10});
  rig->transform()->SetRotation(Quaternion::Euler(15, 0, 0));
  Camera* camera = rig->AddComponent<Camera>();
  camera->m_BackgroundColor = {0.1f, 0.1f, 0.1f, 1};

  // Yellow over cyan is green; the plain boxes stay yellow whichever is drawn first.
  Material plain;
  plain.m_Color = {1, 1, 0.2f, 1};
  Material textured;
  // The tint multiplies the picture channel by channel: cyan is about (0.20, 0.90, 0.90), and
  // times (1, 1, 0.2) that gives (0.20, 0.90, 0.18) before any lighting.
  textured.m_Color = plain.m_Color;
  textured.m_Texture = "textures/cyan.png";
  const Vector3 left{-3, 4.6f, 3}, middle{0, 4.6f, 3}, right{3, 4.6f, 3};
  Box(world, left, plain);
  Box(world, middle, textured);
  Box(world, right, plain);

  const std::string path = data.File("boxes.png");
  driver.CaptureNow(path);
  const testsupport::Picture picture = testsupport::Picture::Load(path);
  struct Case {
    const char* box;
    Vector3 at;
    bool green;
  };
  for (const Case& c :
       {Case{"left", left, false}, Case{"middle", middle, true}, Case{"right", right, false}}) {
    // One unit towards the camera from the centre, at z = 2, is the middle of the box's front
    // face.
    const Vector3 onScreen = camera->WorldToScreenPoint(c.at + Vector3{0, 0, -1});
    const testsupport::Picture::Rgb pixel = picture.AtScreen(onScreen.x, onScreen.y);
    // Channels are compared with each other, not with fixed values, because these materials aren't
    // set unlit and shading alters their brightness. Before lighting, the textured box has green
    // 0.90 against twice red at 0.40, while a plain one has red equal to green and five times its
    // blue.
    if (c.green) {
      EXPECT_GT(pixel.g, 2.0f * pixel.r) << c.box << ": " << pixel.r << " " << pixel.g;
    } else {
      EXPECT_GT(pixel.r, 0.8f * pixel.g) << c.box << ": " << pixel.r << " " << pixel.g;
      EXPECT_GT(pixel.r, 2.0f * pixel.b) << c.box << ": " << pixel.r << " " << pixel.b;
    }
  }
}
