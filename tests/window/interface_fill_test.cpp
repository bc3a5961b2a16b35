// The fills of Image and the canvas groups' alpha, drawn by the interface pass in a real
// window: pixels probed where each element lies.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/interface_pass.h"
#include "platform/render/windowed_driver.h"
#include "support/scene_fixture.h"
#include "support/ui_scene.h"
#include "window/picture.h"

using namespace testsupport;

using namespace engine;

namespace {

bool Red(Picture::Rgb p) {
  return p.r > 0.8f && p.g < 0.2f && p.b < 0.2f;
}
bool Black(Picture::Rgb p) {
  return p.r < 0.1f && p.g < 0.1f && p.b < 0.1f;
}

TEST(InterfaceFillTest, FillsCutTheirImagesAndGroupAlphaFades) {
  testsupport::UiScene ui;
  WindowedDriver driver;
  driver.renderer().SetPass(RenderSlot::Interface, std::make_unique<InterfacePass>());
  ASSERT_EQ(Screen::width, 540);
  // Screen pixels are canvas units / 2 at 540 x 960; every box is 200 x 200 units.
  auto box = [&](const char* name, float x, float y) {
    Image* image = ui.Panel(name, ui.canvas->transform(), testsupport::Corner(x, y, 200, 200));
    image->SetColor({1, 0, 0, 1});
    image->SetRaycastTarget(false);
    return image;
  };
  box("Horizontal", 100, 1600)->SetFillAmount(0.5f);
  Image* vertical = box("Vertical", 400, 1600);
  vertical->SetFillMethod(Image::FillMethod::VERTICAL);
  vertical->SetFillAmount(0.25f);
  Image* radial = box("Radial", 700, 1600);
  radial->SetFillMethod(Image::FillMethod::RADIAL);
  radial->SetFillAmount(0.25f);
  RectTransform* faded = ui.Element("Faded", testsupport::Corner(100, 1200, 200, 200));
  faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  ui.Panel("Half", faded, testsupport::Corner(0, 0, 200, 200))->SetColor({1, 0, 0, 1});

  testsupport::TempDir dir;
  const std::string path = (dir.Path() / "fills.png").string();
  driver.CaptureNow(path);
  Picture picture = Picture::Load(path);
  auto at = [&](float unitsX, float unitsY) { return picture.AtScreen(unitsX / 2, unitsY / 2); };
  // Horizontal 0.5: the left half only.
  EXPECT_TRUE(Red(at(150, 1700)));
  EXPECT_TRUE(Black(at(250, 1700)));
  // Vertical 0.25: the bottom quarter only.
  EXPECT_TRUE(Red(at(500, 1620)));
  EXPECT_TRUE(Black(at(500, 1700)));
  // Radial 0.25: clockwise from the top, the top-right quarter.
  EXPECT_TRUE(Red(at(850, 1750)));
  EXPECT_TRUE(Black(at(750, 1750)));
  EXPECT_TRUE(Black(at(850, 1650)));
  EXPECT_TRUE(Black(at(750, 1650)));
  // Half alpha over black: half red.
  Picture::Rgb half = at(200, 1300);
  EXPECT_NEAR(half.r, 0.5f, 0.05f);
  EXPECT_LT(half.g, 0.05f);
  // One batch for every element, drawn into the screen canvases' picture, and that laid over.
  EXPECT_EQ(driver.renderer().drawCalls(RenderSlot::Interface), 2);
}

}  // namespace
