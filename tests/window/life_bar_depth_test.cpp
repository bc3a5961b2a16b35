// Life bars against the world's depth, in a real window: a wall in front hides a bar, the
// bar's own unit does not, and screen canvases still lie over everything.
#include <gtest/gtest.h>

#include <memory>

#include "platform/camera/camera.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/render/interface_pass.h"
#include "platform/render/screenshot.h"
#include "platform/render/windowed_driver.h"
#include "platform/render/world_pass.h"
#include "support/scene_fixture.h"
#include "support/ui_scene.h"
#include "window/picture.h"

using namespace testsupport;

using namespace engine;

namespace {

bool Red(Picture::Rgb p) {
  return p.r > 0.8f && p.g < 0.2f && p.b < 0.2f;
}
bool Green(Picture::Rgb p) {
  return p.g > 0.8f && p.r < 0.2f && p.b < 0.2f;
}

void AddShape(testsupport::UiScene& ui, const char* name, MeshShape shape, Vector3 position,
              Vector3 size, Material& material) {
  GameObject* object = ui.world.Create(name);
  object->transform()->SetPosition(position);
  MeshFilter* filter = object->AddComponent<MeshFilter>();
  filter->m_Shape = shape;
  filter->m_Size = size;
  object->AddComponent<MeshRenderer>()->m_Material = Ref<Material>(&material);
}

// A red bar, two world units wide, centred on position.
void AddBar(testsupport::UiScene& ui, const char* name, Vector3 position) {
  Canvas* bar = ui.MakeCanvas(name, 0);
  bar->m_RenderMode = Canvas::RenderMode::WORLD;
  bar->transform()->SetPosition(position);
  bar->transform()->SetLocalScale({1, 1, 1});  // undo the screen fit it was made with
  bar->rectTransform()->SetSizeDelta({2, 0.4f});
  ui.Panel("Fill", bar->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
      ->SetColor({1, 0, 0, 1});
}

TEST(LifeBarDepthTest, TheWorldInFrontHidesABarButItsOwnUnitDoesNot) {
  testsupport::UiScene ui;
  testsupport::ScreenSize gameView(540, 960);  // what every window below letterboxes to

  GameObject* rig = ui.world.Create("Camera");
  rig->transform()->SetPosition({0, 2, -10});
  Camera* camera = rig->AddComponent<Camera>();
  camera->m_BackgroundColor = {0.1f, 0.2f, 0.6f, 1};

  Material grey;
  grey.m_Color = {0.5f, 0.5f, 0.5f, 1};
  const Vector3 hidden{-1.5f, 4, 0};
  const Vector3 shown{1.5f, 4, 0};
  AddBar(ui, "HiddenBar", hidden);
  AddBar(ui, "ShownBar", shown);
  // A wall three units in front of one bar, on the line of sight to its middle; a body just
  // under the other bar, bulging towards the camera past the bar's own plane as a head does.
  const Vector3 eye = rig->transform()->position();
  const Vector3 wall = eye + (hidden - eye) * 0.7f;
  AddShape(ui, "Wall", MeshShape::BOX, wall, {1, 1.5f, 0.5f}, grey);
  AddShape(ui, "Body", MeshShape::SPHERE, shown + Vector3{0, -0.5f, 0}, {1.4f, 1.4f, 1.4f}, grey);
  // A screen panel over the wall's lower half: 1080 x 1920 units at 540 x 960 pixels.
  const Vector3 wallLow = camera->WorldToScreenPoint(wall + Vector3{0, -0.5f, -0.25f});
  ui.Panel("Panel", ui.canvas->transform(),
           testsupport::Corner(wallLow.x * 2 - 20, wallLow.y * 2 - 20, 40, 40))
      ->SetColor({0, 1, 0, 1});

  // Also in a wider window, the game view standing off the window's corner, and with the
  // world drawn smaller and laid over the view: its depth goes with it.
  for (int windowWidth : {540, 740}) {
    WindowOptions window;
    window.width = windowWidth;
    WindowedDriver driver(window);
    driver.renderer().SetPass(RenderSlot::World,
                              std::make_unique<WorldPass>(LT_SOURCE_DIR "/data"));
    driver.renderer().SetPass(RenderSlot::Interface, std::make_unique<InterfacePass>());
    ASSERT_EQ(Screen::width, 540);
    for (int percent : {kFullWorldScalePercent, kLowestWorldScalePercent}) {
      SCOPED_TRACE(testing::Message() << windowWidth << " wide, world at " << percent << " %");
      testsupport::TempDir dir;
      const std::string path = (dir.Path() / "bars.png").string();
      driver.renderer().Render(driver.drawableWidth(), driver.drawableHeight(), percent);
      SaveScreenshot(path, driver.renderer().viewport());
      Picture picture = Picture::Load(path);
      auto at = [&](Vector3 world) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return picture.AtScreen(screen.x, screen.y);
      };
      const Picture::Rgb behindWall = at(hidden);
      EXPECT_FALSE(Red(behindWall)) << behindWall.r << " " << behindWall.g << " " << behindWall.b;
      EXPECT_TRUE(Red(at(hidden + Vector3{0.9f, 0, 0}))) << "the bar's end past the wall";
      const Picture::Rgb overBody = at(shown);
      EXPECT_TRUE(Red(overBody)) << overBody.r << " " << overBody.g << " " << overBody.b;
      EXPECT_TRUE(Green(picture.AtScreen(wallLow.x, wallLow.y))) << "screen canvases lie on top";
      // The bars share one draw; the screen canvas is drawn into its picture on the first
      // frame, and that picture is laid over both.
      const bool firstFrame = percent == kFullWorldScalePercent;
      EXPECT_EQ(driver.renderer().drawCalls(RenderSlot::Interface), firstFrame ? 3 : 2);
      EXPECT_EQ(driver.renderer().viewport().x, (windowWidth - 540) / 2);
    }
  }
}

}  // namespace
