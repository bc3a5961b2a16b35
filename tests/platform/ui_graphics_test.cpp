/*
 * Checks what interface elements work out from their settings before anything is drawn: group
 * alpha and flags, styled text runs, the filled part of a picture and the placing of a row. The
 * tests set values, some through setters and some straight into the fields as loaded data would,
 * and then read the derived result. Most expectations sit in tables whose rows can be worked out
 * by hand. The row tests share a fixture with one padded container, whose children are placed
 * either by a world step or by a direct Rebuild.
 */
#include <gtest/gtest.h>

#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/text.h"
#include "support/ui_scene.h"

using namespace engine;
using testsupport::Corner;

namespace engine {
// GoogleTest finds this printer by argument-dependent lookup, so it has to live in the namespace
// of TextRun. It makes a failed comparison show text, colour, weight and size.
void PrintTo(const TextRun& run, std::ostream* out) {
  *out << "\"" << run.text << "\" (" << run.color.r << ", " << run.color.g << ", " << run.color.b
       << ", " << run.color.a << ")" << (run.bold ? " bold " : " ") << run.size;
}
}  // namespace engine

namespace {

TEST(UiCanvasGroupTest, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
  testsupport::UiScene ui;
  RectTransform* view = ui.Element("View", Corner(0, 0, 500, 500));
  RectTransform* panel = ui.Element("Panel", view, Corner(0, 0, 100, 100));
  Image* icon = ui.Panel("Icon", panel, Corner(0, 0, 10, 10));
  // The icon sits under both groups: outer on the view and inner on the panel between them.
  auto* outer = view->gameObject()->AddComponent<CanvasGroup>();
  auto* inner = panel->gameObject()->AddComponent<CanvasGroup>();
  const GameObject& element = *icon->gameObject();

  outer->SetAlpha(0.5f);
  inner->SetAlpha(0.4f);
  // 0.5 x 0.4 = 0.2; the icon's own colour is opaque, so its effective alpha is the same product.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(element), 0.2f);
  EXPECT_FLOAT_EQ(icon->EffectiveColor().a, 0.2f);
  EXPECT_TRUE(CanvasGroup::IsInteractableInHierarchy(element));
  outer->SetInteractable(false);
  EXPECT_FALSE(CanvasGroup::IsInteractableInHierarchy(element));
  // The view's parent lies above the outer group, so the flag does not reach it: groups act on
  // their own object and downwards.
  EXPECT_TRUE(CanvasGroup::IsInteractableInHierarchy(*view->parent()->gameObject()));
  inner->SetBlocksRaycasts(false);
  EXPECT_FALSE(CanvasGroup::BlocksRaycastsInHierarchy(element));
  // The inner group is below the view and has no effect on it.
  EXPECT_TRUE(CanvasGroup::BlocksRaycastsInHierarchy(*view->gameObject()));

  // A disabled group has no say.
  outer->SetEnabled(false);
  // Only the inner 0.4 remains, and the outer group's interactable flag, still false, is ignored
  // as well.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(element), 0.4f);
  EXPECT_TRUE(CanvasGroup::IsInteractableInHierarchy(element));

  inner->SetAlpha(1.7f);
  EXPECT_EQ(inner->alpha(), 1.0f);
  inner->SetAlpha(-0.3f);
  EXPECT_EQ(inner->alpha(), 0.0f);
  // The assignment goes past the setter, so the getter itself has to limit the value.
  inner->m_Alpha = 2;  // as designer data could hold
  EXPECT_EQ(inner->alpha(), 1.0f);
}

TEST(UiRichTextTest, TagsBecomeStyledRunsAndPlainTextDropsThem) {
  const Color white = Color::white();
  // The hexadecimal ffd700 is 255, 215, 0, and each channel is divided by 255.
  const Color gold{1.0f, 215 / 255.0f, 0.0f, 1.0f};
  const Color red = Color::red();
  // Supplies the style that text has outside the tags: white, not bold, size 40. Relative sizes
  // are taken from it as well.
  const TextRun base{"", white, false, 40};
  struct Case {
    std::string markup;
    // The runs expected in order, each with its full style. A new run starts only where the style
    // changes, and a tag pair with nothing inside yields no run. A tag whose value cannot be used,
    // such as a size of 0 or a three-character colour like #12, stays in the text, and so does a
    // closing tag without an opening one.
    std::vector<TextRun> runs;
  } cases[] = {
      {"+<color=#ffd700>15%</color>", {{"+", white, false, 40}, {"15%", gold, false, 40}}},
      {"<b>WORLD</b> 3", {{"WORLD", white, true, 40}, {" 3", white, false, 40}}},
      // Equal styles merge: 50% of 40 is the 20 of the first run.
      {"<size=20>a</size><size=50%>b", {{"ab", white, false, 20}}},
      {"<b><color=#FF0000>r<size=60>R</size></color>b</b>",
       {{"r", red, true, 40}, {"R", red, true, 60}, {"b", white, true, 40}}},
      // Out of order closings still restore what each tag changed.
      {"<b><color=red>x</b>y</color>z",
       {{"x", red, true, 40}, {"y", red, false, 40}, {"z", white, false, 40}}},
      {"<COLOR=\"#00000080\">half", {{"half", {0, 0, 0, 128 / 255.0f}, false, 40}}},
      {"<color=#ff0000>open to the end", {{"open to the end", red, false, 40}}},
      // Not tags: kept as written.
      {"<i>x</i> a < b", {{"<i>x</i> a < b", white, false, 40}}},
      {"</b>x<color=#12>y</color>", {{"</b>x<color=#12>y</color>", white, false, 40}}},
      {"<size=0>x<size=big>", {{"<size=0>x<size=big>", white, false, 40}}},
      {"tail <", {{"tail <", white, false, 40}}},
      {"<b></b>", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseRichText(c.markup, base), c.runs) << c.markup;

  // Stripping needs no base style, as only the characters outside the tags remain.
  EXPECT_EQ(StripRichText("+<color=#ffd700>15%</color>"), "+15%");
  EXPECT_EQ(StripRichText("<b>WORLD</b> <size=80>3</size>"), "WORLD 3");
}

TEST(UiRichTextTest, LabelsParseOnlyWhenRich) {
  testsupport::SceneFixture world;
  GameObject* object = world.Create("Label");
  object->AddComponent<RectTransform>();
  auto* label = object->AddComponent<Text>();
  label->SetColor(Color::green());
  label->SetFontSize(30);
  label->SetText("LVL <b>2</b>");
  EXPECT_EQ(label->PlainText(), "LVL 2");
  // The label's own colour and size serve as the base style, and the tag changes only the weight
  // of the second run.
  EXPECT_EQ(label->Runs(), (std::vector<TextRun>{{"LVL ", Color::green(), false, 30},
                                                 {"2", Color::green(), true, 30}}));
  // With rich text off the same string is one run, and its tags count as ordinary characters.
  label->SetRichText(false);
  EXPECT_EQ(label->PlainText(), "LVL <b>2</b>");
  EXPECT_EQ(label->Runs(), (std::vector<TextRun>{{"LVL <b>2</b>", Color::green(), false, 30}}));
}

TEST(UiImageTest, FillAmountStaysWithinZeroAndOneAndCutsTheRectangle) {
  testsupport::UiScene ui;
  Image* bar = ui.Panel("Bar", ui.canvas->transform(), Corner(0, 0, 200, 20));
  struct Case {
    // The value given to the setter and the one the getter must return; 1.5 reads back as 1 and
    // -0.2 as 0.
    float set, read;
  } cases[] = {{0.5f, 0.5f}, {1.5f, 1}, {-0.2f, 0}, {0, 0}, {1, 1}};
  for (const Case& c : cases) {
    bar->SetFillAmount(c.set);
    EXPECT_EQ(bar->fillAmount(), c.read) << c.set;
  }
  // This bypasses the setter, so the limit must also hold on reading.
  bar->m_FillAmount = 3;  // as designer data could hold
  EXPECT_EQ(bar->fillAmount(), 1);

  bar->SetFillAmount(0.25f);
  // A quarter of the width: 0.25 x 200 = 50. The vertical method cuts the height instead, 0.25 x
  // 20 = 5, and the radial one leaves the rectangle whole, since its cut is not a rectangle.
  EXPECT_EQ(bar->FilledRect(), (Rect{0, 0, 50, 20}));
  bar->SetFillMethod(Image::FillMethod::VERTICAL);
  EXPECT_EQ(bar->FilledRect(), (Rect{0, 0, 200, 5}));
  bar->SetFillMethod(Image::FillMethod::RADIAL);
  EXPECT_EQ(bar->FilledRect(), (Rect{0, 0, 200, 20}));
}

class UiHorizontalLayoutTest : public ::testing::Test {
 protected:
  UiHorizontalLayoutTest() {
    container = ui.Element("Container", Corner(100, 1000, 800, 300));
    layout = container->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(10);
    // With 20 on the left and 5 at the top, the inner area starts at x = 120, is 780 wide and
    // reaches from y = 1000 up to 1295.
    layout->m_Padding.m_Left = 20;
    layout->m_Padding.m_Top = 5;
  }
  RectTransform* Add(const std::string& name, float width) {
    // Designers anchor templates anywhere; the layout takes them over.
    return ui.Element(name, container,
                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {333, -50}, {width, 100}});
  }
  // Reads the rectangles in the order the caller lists the children, which need not be their
  // sibling order.
  std::vector<Rect> Placed(const std::vector<RectTransform*>& children) {
    std::vector<Rect> rects;
    for (RectTransform* child : children)
      rects.push_back(child->ScreenRect());
    return rects;
  }
  testsupport::UiScene ui;
  RectTransform* container;
  HorizontalLayoutGroup* layout;
};

TEST_F(UiHorizontalLayoutTest, ChildrenLineUpInCreationOrderSkippingInactiveAndDestroyedOnes) {
  // The two that must be skipped, Hidden and Doomed, stand between the others, so any width or
  // spacing wrongly kept for them would shift what follows.
  RectTransform* first = Add("First", 100);
  RectTransform* hidden = Add("Hidden", 500);
  RectTransform* second = Add("Second", 150);
  RectTransform* doomed = Add("Doomed", 70);
  RectTransform* third = Add("Third", 100);
  hidden->gameObject()->SetActive(false);
  Destroy(doomed->gameObject());
  ui.world.Step();  // laid out after the frame's updates
  // Each x is the previous one plus its width and the spacing: 120 + 100 + 10 = 230, then 230 +
  // 150 + 10 = 390. The tops touch the padded edge, so y = 1295 - 100 = 1195.
  EXPECT_EQ(
      Placed({first, second, third}),
      (std::vector<Rect>{{120, 1195, 100, 100}, {230, 1195, 150, 100}, {390, 1195, 100, 100}}));

  third->SetAsFirstSibling();
  // Rebuild places the children right away, so no step is needed before reading them.
  layout->Rebuild();
  EXPECT_EQ(
      Placed({third, first, second}),
      (std::vector<Rect>{{120, 1195, 100, 100}, {230, 1195, 100, 100}, {340, 1195, 150, 100}}));
}

TEST_F(UiHorizontalLayoutTest, AlignmentPlacesTheRowAndEachChildInsideThePaddedArea) {
  RectTransform* low = Add("Low", 100);
  // Made directly because Add gives every child a height of 100, and the vertical part of the
  // alignment only shows with differing heights.
  RectTransform* tall = ui.Element("Tall", container, testsupport::Corner(0, 0, 200, 250));
  struct Case {
    TextAnchor alignment;
    // For the centred row, x = 120 + (780 - 310) / 2 = 355, and each child is centred by its own
    // height: 1000 + (295 - 100) / 2 = 1097.5 for the low one. For the lower right one, x = 120 +
    // 780 - 310 = 590.
    Rect low, tall;
  } cases[] = {
      // Row width 310 in an inner area 780 wide and 295 high starting at (120, 1000).
      {TextAnchor::UPPER_LEFT, {120, 1195, 100, 100}, {230, 1045, 200, 250}},
      {TextAnchor::MIDDLE_CENTER, {355, 1097.5f, 100, 100}, {465, 1022.5f, 200, 250}},
      {TextAnchor::LOWER_RIGHT, {590, 1000, 100, 100}, {700, 1000, 200, 250}},
  };
  for (const Case& c : cases) {
    layout->m_ChildAlignment = c.alignment;
    layout->Rebuild();
    EXPECT_EQ(low->ScreenRect(), c.low) << static_cast<int>(c.alignment);
    EXPECT_EQ(tall->ScreenRect(), c.tall) << static_cast<int>(c.alignment);
  }
}

}  // namespace
