// The screen canvases are drawn into a picture of their own and laid over the frames while
// they stay the same: after any change the very next frame shows what a pass drawing them
// afresh shows, and an unchanged frame only lays the picture.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/render/interface_pass.h"
#include "platform/render/screenshot.h"
#include "platform/render/windowed_driver.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "support/scene_fixture.h"
#include "support/ui_scene.h"

using namespace engine;

namespace {

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(ScreenPictureTest, EveryChangeShowsOnTheNextFrameAndAStillFrameOnlyLaysThePicture) {
  testsupport::UiScene ui;
  WindowedDriver driver;
  driver.renderer().SetPass(RenderSlot::Interface, std::make_unique<InterfacePass>());
  Image* panel =
      ui.Panel("Panel", ui.canvas->transform(), testsupport::Corner(100, 1200, 300, 300));
  panel->SetColor({1, 0, 0, 1});
  panel->SetRaycastTarget(false);
  RectTransform* group = ui.Element("Group", testsupport::Corner(500, 400, 400, 400));
  auto* fade = group->gameObject()->AddComponent<CanvasGroup>();
  Image* inner = ui.Panel("Inner", group, testsupport::Corner(0, 0, 400, 200));
  inner->SetColor({0, 0, 1, 0.6f});
  inner->SetRaycastTarget(false);
  Text* label = ui.Element("Label", testsupport::Corner(100, 600, 800, 150))
                    ->gameObject()
                    ->AddComponent<Text>();
  label->SetText("COINS 10");
  label->SetRaycastTarget(false);

  testsupport::TempDir dir;
  int shot = 0;
  auto frame = [&] {
    driver.renderer().Render(driver.drawableWidth(), driver.drawableHeight());
    const std::string path = dir.File("frame" + std::to_string(shot++) + ".png");
    SaveScreenshot(path, driver.renderer().viewport());
    return FileText(path);
  };
  frame();
  frame();
  EXPECT_EQ(driver.renderer().drawCalls(RenderSlot::Interface), 1) << "the picture alone";

  struct Case {
    const char* change;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"colour",
       [&] {
         panel->SetColor({0, 1, 0, 1});
       }},
      {"place",
       [&] {
         panel->rectTransform()->SetAnchoredPosition({140, 1100});
       }},
      {"fill", [&] { panel->SetFillAmount(0.5f); }},
      {"group alpha", [&] { fade->SetAlpha(0.3f); }},
      {"text", [&] { label->SetText("COINS 11"); }},
      {"hidden", [&] { inner->gameObject()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const std::string before = frame();
    c.make();
    const std::string shown = frame();
    EXPECT_NE(shown, before) << "the change is drawn";
    // A pass that never drew this interface before draws it from scratch.
    driver.renderer().SetPass(RenderSlot::Interface, std::make_unique<InterfacePass>());
    EXPECT_TRUE(frame() == shown) << "the next frame is what a fresh pass draws";
  }
}

}  // namespace
