/*
 * Checks that drawing and hit testing agree on the same interface tree. InterfaceWalker hands each
 * visible graphic to a callback from back to front, with the alpha and clip gathered from the
 * objects above it, while the event system's raycast lists hits from front to back. The tests
 * build small overlapping trees, step the world once and compare the collected names, alphas and
 * clips with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/interface_walker.h"
#include "platform/ui/rect_clip.h"
#include "support/ui_scene.h"

using namespace engine;
using testsupport::Corner;

namespace {

// The callback runs once per visited graphic, so the names come out in drawing order, rearmost
// first.
std::vector<std::string> DrawOrder(const Scene& scene) {
  std::vector<std::string> names;
  InterfaceWalker::Walk(scene, Canvas::RenderMode::SCREEN, [&](const InterfaceItem& item) {
    names.push_back(item.graphic->gameObject()->name());
  });
  return names;
}

// Asks the current event system, so a UiScene has to exist while this runs.
std::vector<std::string> HitOrder(Vector2 point) {
  std::vector<std::string> names;
  for (const RaycastResult& hit : EventSystem::current()->RaycastAll(point))
    names.push_back(hit.gameObject->name());
  return names;
}

// Three canvases out of creation order, nested children and an inactive branch, all
// covering one point.
TEST(UiInterfaceWalkerTest, HitsComeInTheReverseOfTheDrawingOrder) {
  testsupport::UiScene ui;
  Canvas* top = ui.MakeCanvas("Top", 5);
  Canvas* bottom = ui.MakeCanvas("Bottom", -1);
  // Every active panel contains the point (50, 50) tested below; one that missed it would be drawn
  // but not hit, and the two lists could not match.
  Image* panel = ui.Panel("Panel", ui.canvas->transform(), Corner(0, 0, 500, 500));
  ui.Panel("PanelChild", panel->transform(), Corner(10, 10, 100, 100));
  ui.Panel("Sibling", ui.canvas->transform(), Corner(0, 0, 500, 500));
  ui.Panel("OnTop", top->transform(), Corner(0, 0, 500, 500));
  ui.Panel("Below", bottom->transform(), Corner(0, 0, 500, 500));
  Image* hidden = ui.Panel("Hidden", ui.canvas->transform(), Corner(0, 0, 500, 500));
  hidden->gameObject()->SetActive(false);
  ui.world.Step();

  std::vector<std::string> drawn = DrawOrder(ui.world.scene());
  // Canvases go by sorting order, and within one a parent comes before its children and those
  // before the parent's next sibling.
  EXPECT_EQ(drawn, (std::vector<std::string>{"Below", "Panel", "PanelChild", "Sibling", "OnTop"}));
  std::vector<std::string> hits = HitOrder({50, 50});
  // Reversed in place, which is why the drawing order is checked first.
  std::reverse(drawn.begin(), drawn.end());
  EXPECT_EQ(hits, drawn);
}

TEST(UiInterfaceWalkerTest, GroupAlphasMultiplyDownTheBranch) {
  testsupport::UiScene ui;
  RectTransform* outer = ui.Element("Outer", Corner(0, 0, 500, 500));
  outer->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  RectTransform* inner = ui.Element("Inner", outer, Corner(0, 0, 500, 500));
  inner->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.4f);
  ui.Panel("Leaf", inner, Corner(0, 0, 10, 10));
  ui.Panel("Side", outer, Corner(0, 0, 10, 10));
  ui.world.Step();

  std::vector<float> alphas;
  InterfaceWalker::Walk(ui.world.scene(), Canvas::RenderMode::SCREEN,
                        [&](const InterfaceItem& item) { alphas.push_back(item.alpha); });
  // Outer and Inner carry no picture, so only the two panels are visited. Leaf is under both
  // groups, 0.5 x 0.4 = 0.2, and Side under the outer one alone.
  ASSERT_EQ(alphas.size(), 2u);
  EXPECT_FLOAT_EQ(alphas[0], 0.2f);
  EXPECT_FLOAT_EQ(alphas[1], 0.5f);
}

// A reel window: the strip below it is clipped when drawn and taps outside the window
// reach what lies under the strip.
TEST(UiInterfaceWalkerTest, AClipLimitsDrawingAndTapsOfWhatLiesBelowIt) {
  testsupport::UiScene ui;
  Button* under = ui.MakeButton("Under", Corner(0, 0, 1000, 1000));
  RectTransform* window = ui.Element("Window", Corner(100, 100, 200, 200));
  window->gameObject()->AddComponent<RectClip>();
  // Relative to the window, so on the screen it spans 150 to 200 on both axes, wholly inside the
  // window's 100 to 300.
  RectTransform* inner = ui.Element("Inner", window, Corner(50, 50, 50, 50));
  inner->gameObject()->AddComponent<RectClip>();
  // Reaches from y = -200 to 600 on the screen, far beyond the window at both ends.
  ui.MakeButton("Strip", window, Corner(0, -300, 200, 800));
  ui.Panel("Deep", inner, Corner(0, 0, 10, 10));
  ui.world.Step();

  std::vector<std::optional<Rect>> clips;
  InterfaceWalker::Walk(ui.world.scene(), Canvas::RenderMode::SCREEN,
                        [&](const InterfaceItem& item) { clips.push_back(item.clip); });
  ASSERT_EQ(clips.size(), 3u);
  // Under has no clip above it, which is reported as an empty optional rather than as a
  // full-screen rectangle.
  EXPECT_FALSE(clips[0].has_value());
  EXPECT_EQ(clips[1], (Rect{150, 150, 50, 50}));    // Deep, in both windows
  EXPECT_EQ(clips[2], (Rect{100, 100, 200, 200}));  // Strip

  // Both points are within the strip's own rectangle, but only the first is inside the window; at
  // y = 500 the strip is cut away and the tap falls through to Under.
  ui.Tap({150, 150});
  ui.Tap({150, 500});
  EXPECT_EQ(ui.clicks, (std::vector<std::string>{"Strip", "Under"}));
  (void)under;
}

}  // namespace
