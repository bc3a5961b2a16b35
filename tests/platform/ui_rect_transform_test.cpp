/*
 * Checks where interface elements land on screen: anchors, pivot, anchored position and size delta
 * become a pixel rectangle, measured upwards from the bottom-left corner. The tests place elements
 * in a scene, then compare ScreenRect() with rectangles worked out by hand, before and after
 * changes to the screen, the parent or the size. Where a test sets no ScreenSize, its numbers
 * count on a 1080x1920 screen at scale 1. AssetDatabase is shared between tests, so those that
 * change its root or template store put it back before they end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/camera/camera.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_scene.h"

using namespace engine;
using testsupport::Corner;
using testsupport::Placement;
using testsupport::ScreenSize;

namespace {

// Compares the four numbers one by one, so that a failure shows which one is off. The allowance of
// 1e-3 takes up the float rounding that scaling brings in.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

// A counter in the top-right corner and a bar stretched along the bottom edge.
const Placement kTopRight{{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}};
// The anchors span the full width, so the -40 is taken off that width: 1080 - 40 = 1040, centred
// by the pivot at 0.5 with 20 left at each side. Vertically the anchors coincide, so 150 is the
// height itself and 10 the gap below.
const Placement kBottomBar{{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 150}};

// At the reference size the counter's pivot, its top-right corner, sits at (1080 - 20, 1920 - 30)
// = (1060, 1890); taking off 200 x 100 gives the corner (860, 1790). In landscape the canvas is
// 1920 / 0.5625 = 3413.3 units wide, so the bar is 3373.3 units, or 1897.5 pixels.
TEST(UiRectTransformTest, AnchorsPivotAndSizeGiveTheScreenRectangleOnEveryScreen) {
  struct Case {
    int width, height;
    Rect topRight, bottomBar;
  } cases[] = {
      {1080, 1920, {860, 1790, 200, 100}, {20, 10, 1040, 150}},
      // Half the reference: everything at half size.
      {540, 960, {430, 895, 100, 50}, {10, 5, 520, 75}},
      // Landscape: fitted by the height ratio 0.5625, anchors still follow the edges.
      {1920,
       1080,
       {1920 - 220 * 0.5625f, 1080 - 130 * 0.5625f, 112.5f, 56.25f},
       {11.25f, 5.625f, 1897.5f, 84.375f}},
  };
  for (const Case& c : cases) {
    ScreenSize screen(c.width, c.height);
    testsupport::UiScene ui;
    std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
    ExpectRect(ui.Element("Counter", kTopRight)->ScreenRect(), c.topRight, label);
    ExpectRect(ui.Element("Bar", kBottomBar)->ScreenRect(), c.bottomBar, label);
  }
}

// FIT takes the smaller of the two ratios of screen to reference, for 720x1600 min(0.667, 0.833).
// MATCH goes from the width ratio at 0 to the height ratio at 1; at 0.5 in landscape that is
// sqrt(1.7778 * 0.5625) = 1, where a plain average would give 1.17.
TEST(UiRectTransformTest, ScaleRuleFitsOrMatchesTheReference) {
  const Vector2 reference{1080, 1920};
  struct Case {
    Vector2 screen;
    Canvas::ScaleMode mode;
    float match;
    float scale;
  } cases[] = {
      {{1080, 1920}, Canvas::ScaleMode::FIT, 0, 1},
      {{1080, 1920}, Canvas::ScaleMode::MATCH, 0.5f, 1},
      {{1920, 1080}, Canvas::ScaleMode::FIT, 0, 0.5625f},
      {{1920, 1080}, Canvas::ScaleMode::MATCH, 0, 1920.0f / 1080.0f},
      {{1920, 1080}, Canvas::ScaleMode::MATCH, 1, 0.5625f},
      {{1920, 1080}, Canvas::ScaleMode::MATCH, 0.5f, 1},  // geometric mean of the ratios
      {{720, 1600}, Canvas::ScaleMode::FIT, 0, 720.0f / 1080.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Canvas::ScaleFactor(c.screen, reference, c.mode, c.match), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST(UiRectTransformTest, ElementsFollowAScreenSizeChange) {
  ScreenSize screen(1080, 1920);
  testsupport::UiScene ui;
  RectTransform* counter = ui.Element("Counter", kTopRight);
  ui.world.Step();
  Screen::width = 540;
  Screen::height = 960;
  // Asked before the next Step, so the rectangle has to come from the current screen size and not
  // from what the last frame left behind.
  ExpectRect(counter->ScreenRect(), {430, 895, 100, 50});
  ui.world.Step();
  // World positions read through the Transform are current too after a frame.
  EXPECT_NEAR(counter->position().x, 530, 1e-3f);
  // position() is where the pivot lies, here the top-right corner: 430 + 100 = 530 and 895 + 50 =
  // 945.
  EXPECT_NEAR(counter->position().y, 945, 1e-3f);
}

TEST(UiRectTransformTest, RectSizeAndSizeWithCurrentAnchors) {
  testsupport::UiScene ui;
  RectTransform* bar = ui.Element("Bar", kBottomBar);
  // rect() is relative to the pivot: 0.5 of 1040 puts the left edge at -520, and a pivot height of
  // 0 puts the bottom at 0.
  EXPECT_EQ(bar->rect(), (Rect{-520, 0, 1040, 150}));
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::HORIZONTAL, 600);
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::VERTICAL, 80);
  // The size delta is the wanted size less the span of the anchors: 600 - 1080 = -480 across, and
  // 80 - 0 = 80 upwards, where the anchors coincide.
  EXPECT_EQ(bar->sizeDelta(), (Vector2{-480, 80}));
  ExpectRect(bar->ScreenRect(), {240, 10, 600, 80});
}

TEST(UiRectTransformTest, ChildrenFollowTheirParentsRectangle) {
  testsupport::UiScene ui;
  RectTransform* panel = ui.Element("Panel", Corner(100, 200, 400, 300));
  RectTransform* inner = ui.Element("Inner", panel, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}});
  // The panel's top-right corner is (500, 500). Inset by 10 and then less the 50 x 50 size, that
  // gives (440, 440).
  ExpectRect(inner->ScreenRect(), {440, 440, 50, 50});
  panel->SetSizeDelta({600, 300});
  ExpectRect(inner->ScreenRect(), {640, 440, 50, 50});
  panel->SetPivot({1, 0});  // the panel now hangs left of its anchored point
  ExpectRect(panel->ScreenRect(), {-500, 200, 600, 300});
  // With its pivot at the right, the panel's right edge is at x = 100, so the child starts at 100
  // - 10 - 50 = 40.
  ExpectRect(inner->ScreenRect(), {40, 440, 50, 50});
}

// Lending a counter to another panel and giving it back, as the tutorials do.
TEST(UiRectTransformTest, ReparentingKeepsTheScreenRectangleAndTheNewParentDrivesItAfter) {
  testsupport::UiScene ui;
  RectTransform* view = ui.Element("View", Corner(0, 0, 1080, 1920));
  RectTransform* first = ui.Element("First", view, Corner(10, 10, 50, 50));
  RectTransform* counter = ui.Element("Counter", view, Corner(100, 1700, 300, 120));
  ui.Element("Last", view, Corner(10, 100, 50, 50));
  RectTransform* panel =
      ui.Element("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -600}, {900, 400}});
  panel->SetLocalScale({2, 2, 1});
  const Rect before = counter->ScreenRect();
  // This is 1, between First at 0 and Last at 2. It is read before the move because the counter
  // leaves this list of siblings.
  const int sibling = counter->GetSiblingIndex();

  counter->SetParent(panel, true);
  ExpectRect(counter->ScreenRect(), before, "lent");
  // The panel is drawn at twice its size, so the counter needs half the scale to look unchanged.
  EXPECT_EQ(counter->localScale().x, 0.5f);
  // Now anchored to the panel's bottom-left corner: growing the panel about its centre
  // moves that corner by (-50, -50) panel units, twice that on screen.
  panel->SetSizeDelta({1000, 500});
  ExpectRect(counter->ScreenRect(), {before.x - 100, before.y - 100, before.width, before.height});
  panel->SetSizeDelta({900, 400});
  panel->SetAnchoredPosition({50, -600});
  // The anchored position counts in the units of the panel's parent, which the panel's own scale
  // does not touch, so 50 here is 50 on screen and not 100.
  ExpectRect(counter->ScreenRect(), {before.x + 50, before.y, before.width, before.height});
  panel->SetAnchoredPosition({0, -600});

  // Given back through the plain Transform interface, as generic code would.
  static_cast<Transform*>(counter)->SetParent(view, true);
  counter->SetSiblingIndex(sibling);
  ExpectRect(counter->ScreenRect(), before, "given back");
  EXPECT_NEAR(counter->anchoredPosition().x, 100, 1e-3f);
  EXPECT_NEAR(counter->anchoredPosition().y, 1700, 1e-3f);
  EXPECT_EQ(view->GetChild(1), counter);
  EXPECT_EQ(first->GetSiblingIndex(), 0);
  // Lowering the view's top edge by 120 must not move the counter. It would move if its anchors
  // had come back tied to the top or the middle.
  view->SetSizeDelta({1080, 1800});
  ExpectRect(counter->ScreenRect(), before, "anchored to the view's corner again");
}

TEST(UiRectTransformTest, ReparentingWithoutKeepingTheWorldPlacementKeepsTheAnchoredPosition) {
  testsupport::UiScene ui;
  RectTransform* left = ui.Element("Left", Corner(0, 0, 500, 500));
  RectTransform* right = ui.Element("Right", Corner(500, 0, 500, 500));
  RectTransform* item = ui.Element("Item", left, Corner(20, 30, 10, 10));
  item->SetParent(right, false);
  // With false the numbers stay and the place changes: the same (20, 30) is now counted from the
  // right panel's corner at (500, 0).
  EXPECT_EQ(item->anchoredPosition(), (Vector2{20, 30}));
  ExpectRect(item->ScreenRect(), {520, 30, 10, 10});
}

TEST(UiRectTransformTest, TemplateCopiesArePlacedUnderTheirNewParent) {
  testsupport::UiScene ui;
  RectTransform* container = ui.Element("Container", Corner(100, 100, 800, 200));
  Scene& store = AssetDatabase::Templates();
  GameObject* prefab = store.CreateGameObject("ButtonPrefab");
  auto* prefabRect = prefab->AddComponent<RectTransform>();
  // The template's fields are written directly, without the setters, and no rectangle is asked of
  // it; only the copy is placed, at (100 + 30, 100 + 40) inside the container.
  prefabRect->m_AnchorMin = prefabRect->m_AnchorMax = prefabRect->m_Pivot = {0, 0};
  prefabRect->m_AnchoredPosition = {30, 40};
  prefabRect->m_SizeDelta = {60, 70};

  GameObject* copy = Instantiate(*prefab, container);
  ExpectRect(copy->GetComponent<RectTransform>()->ScreenRect(), {130, 140, 60, 70});
  // The store is not owned by this test, so the template is taken out again.
  store.Destroy(prefab);
}

TEST(UiRectTransformTest, WorldCanvasElementsLiveInWorldUnits) {
  testsupport::UiScene ui;
  GameObject* unit = ui.world.Create("Unit");
  unit->transform()->SetPosition({5, 0, 3});
  Canvas* bar = ui.MakeCanvas("LifeBarCanvas", 0);
  bar->m_RenderMode = Canvas::RenderMode::WORLD;
  bar->transform()->SetParent(unit->transform(), false);
  bar->transform()->SetLocalPosition({0, 2, 0});
  auto* canvasRect = bar->rectTransform();
  canvasRect->SetSizeDelta({1.5f, 0.2f});
  RectTransform* fill =
      ui.Element("Fill", canvasRect, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // The canvas is centred on (5, 2, 3), the unit's position plus the local offset of 2. Half of
  // 1.5 x 0.2 to each side gives 4.25 to 5.75 and 1.9 to 2.1. Corner 0 is the bottom left and
  // corner 2 the top right.
  std::array<Vector3, 4> corners = fill->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 4.25f, 1e-4f);
  EXPECT_NEAR(corners[0].y, 1.9f, 1e-4f);
  EXPECT_NEAR(corners[2].x, 5.75f, 1e-4f);
  EXPECT_NEAR(corners[2].y, 2.1f, 1e-4f);
  EXPECT_NEAR(corners[2].z, 3, 1e-4f);

  // On screen it is where the main camera sees it.
  EXPECT_EQ(fill->ScreenRect(), Rect{});
  GameObject* eye = ui.world.Create("Camera");
  eye->transform()->SetPosition({5, 2, -7});
  Camera* camera = eye->AddComponent<Camera>();
  Vector3 bottomLeft = camera->WorldToScreenPoint(corners[0]);
  Vector3 topRight = camera->WorldToScreenPoint(corners[2]);
  ExpectRect(fill->ScreenRect(),
             {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y});
  // The camera shares the bar's x of 5 and looks straight at it, so the bar is centred on a screen
  // 1080 wide.
  EXPECT_NEAR(fill->ScreenRect().center().x, 540, 1e-2f);
}

TEST(UiRectTransformTest, DesignerFieldsAreReadFromData) {
  testsupport::SceneFixture world;
  testsupport::TempDir dir;
  std::ofstream(dir.Path() / "hud.json") << R"({"type": "Template", "root": {"name": "Hud",
    "components": [{"type": "RectTransform"}, {"type": "Canvas", "m_SortingOrder": 3}],
    "children": [{"name": "Coins", "components": [
      {"type": "RectTransform", "m_AnchorMin": [1, 1], "m_AnchorMax": [1, 1], "m_Pivot": [1, 1],
       "m_AnchoredPosition": [-20, -30], "m_SizeDelta": [200, 100]}]}]}})";
  AssetDatabase::SetRoot(dir.Path());
  GameObject* hud =
      Instantiate(*AssetDatabase::Load<GameObject>("hud.json"), {0, 0, 0}, Quaternion::identity());
  // The root goes back only after the load, which needs the temporary folder.
  AssetDatabase::SetRoot(testsupport::DataDir());
  EXPECT_EQ(hud->GetComponent<Canvas>()->sortingOrder(), 3);
  auto* coins = hud->transform()->Find("Coins");
  // Find returns a plain Transform, so the cast relies on the data giving Coins a RectTransform.
  // The rectangle equals that of kTopRight, which has the same numbers.
  ExpectRect(static_cast<RectTransform*>(coins)->ScreenRect(), {860, 1790, 200, 100});
}

}  // namespace
