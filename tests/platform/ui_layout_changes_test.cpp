#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/assets/asset_database.h"
#include "platform/core/instantiate.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_scene.h"

using namespace engine;
using testsupport::Corner;

namespace {

// A canvas holding a panel with a probe inside, and a sibling of the panel to change.
struct Tree {
  testsupport::UiScene ui;
  RectTransform* panel = ui.Element("Panel", Corner(100, 200, 400, 300));
  RectTransform* probe = ui.Element("Probe", panel, Corner(10, 10, 50, 50));
  RectTransform* sibling = ui.Element("Sibling", Corner(600, 200, 100, 100));
};

TEST(UiLayoutChangesTest, ACanvasLaysOutAgainAfterEveryChangeItReadsAndOnlyThen) {
  struct Case {
    std::string change;
    std::function<void(Tree&)> make;
    bool laidOut;
  } cases[] = {
      {"nothing", [](Tree&) {}, false},
      {"an anchored position",
       [](Tree& t) {
         t.sibling->SetAnchoredPosition({610, 200});
       },
       true},
      {"the same anchored position",
       [](Tree& t) {
         t.sibling->SetAnchoredPosition({600, 200});
       },
       false},
      {"a size",
       [](Tree& t) {
         t.sibling->SetSizeDelta({120, 100});
       },
       true},
      {"an anchor",
       [](Tree& t) {
         t.sibling->SetAnchorMin({0.1f, 0});
       },
       true},
      // Equal by ==, yet not the same number to a layout that must come out bit for bit.
      {"an anchor from 0 to -0",
       [](Tree& t) {
         t.sibling->SetAnchorMax({-0.0f, 0});
       },
       true},
      {"a pivot",
       [](Tree& t) {
         t.sibling->SetPivot({1, 1});
       },
       true},
      {"a size along one axis",
       [](Tree& t) { t.sibling->SetSizeWithCurrentAnchors(RectTransform::Axis::VERTICAL, 90); },
       true},
      {"a move through the transform",
       [](Tree& t) {
         t.sibling->SetLocalPosition({1, 2, 0});
       },
       true},
      {"a world position",
       [](Tree& t) {
         t.sibling->SetPosition({700, 300, 0});
       },
       true},
      {"a new parent", [](Tree& t) { t.sibling->SetParent(t.panel); }, true},
      {"a new parent through the plain transform",
       [](Tree& t) { static_cast<Transform*>(t.sibling)->SetParent(t.panel, false); }, true},
      {"a new element",
       [](Tree& t) { t.ui.world.Create("New", t.panel)->AddComponent<RectTransform>(); }, true},
      {"a template copy",
       [](Tree& t) {
         GameObject* prefab = AssetDatabase::Templates().CreateGameObject("Prefab");
         prefab->AddComponent<RectTransform>();
         Instantiate(*prefab, t.panel);
         AssetDatabase::Templates().Destroy(prefab);
       },
       true},
      {"the screen size",
       [](Tree&) {
         Screen::width = 540;
         Screen::height = 960;
       },
       true},
      // Neither is read by a layout.
      {"a turn and a scale",
       [](Tree& t) {
         t.sibling->SetLocalRotation(Quaternion::Euler({0, 0, 30}));
         t.sibling->SetLocalScale({2, 2, 1});
       },
       false},
      {"a hidden element", [](Tree& t) { t.sibling->gameObject()->SetActive(false); }, false},
      {"a plain object moved",
       [](Tree& t) {
         t.ui.world.Create("Plain")->transform()->SetPosition({3, 4, 5});
       },
       false},
  };
  for (const Case& c : cases) {
    testsupport::ScreenSize screen(1080, 1920);
    Tree tree;
    tree.ui.world.Step();
    // Written past the setters, so only a layout of the whole tree takes it up.
    tree.probe->m_AnchoredPosition = {5, 5};
    c.make(tree);
    tree.ui.world.Step();
    const Vector3 placed = tree.probe->localPosition();
    const auto expected = c.laidOut ? std::pair{5.0f, 5.0f} : std::pair{10.0f, 10.0f};
    EXPECT_EQ(std::pair(placed.x, placed.y), expected) << "after " << c.change;
  }
}

// A hit test reads an element's rectangle after placing the chain above it again, which is
// skipped while the canvas's layout is current; the rectangle must be the one the placed
// chain gives. The panel's corner is at (100, 200) on the screen; a centred element's
// anchors depend on its parent's size.
TEST(UiLayoutChangesTest, AScreenRectIsTheOneOfAFreshlyPlacedChain) {
  struct Case {
    std::string change;
    std::function<RectTransform*(Tree&)> make;
    Rect expected;
  } cases[] = {
      {"nothing", [](Tree& t) { return t.probe; }, {110, 210, 50, 50}},
      {"a new parent through the plain transform",
       [](Tree& t) {
         RectTransform* centred = t.ui.Element("Centred", testsupport::Placement{});
         t.ui.world.Step();
         static_cast<Transform*>(centred)->SetParent(t.panel, false);
         return centred;
       },
       {250, 300, 100, 100}},
      {"the panel moved through the transform",
       [](Tree& t) {
         t.panel->SetLocalPosition({50, 60, 0});
         return t.probe;
       },
       {600, 1030, 50, 50}},
      {"the screen size",
       [](Tree& t) {
         Screen::width = 540;
         Screen::height = 960;
         return t.probe;
       },
       {55, 105, 25, 25}},
      // A layout stops at an object without a rectangle; below it only a refresh places.
      {"a copied element under a plain object",
       [](Tree& t) {
         GameObject* holder = AssetDatabase::Templates().CreateGameObject("Holder");
         GameObject* inner = AssetDatabase::Templates().CreateGameObject("Inner");
         inner->AddComponent<RectTransform>()->m_AnchoredPosition = {30, 40};
         inner->transform()->SetParent(holder->transform());
         GameObject* copy = Instantiate(*holder, t.panel);
         AssetDatabase::Templates().Destroy(holder);
         t.ui.world.Step();
         return ObjectCast<RectTransform>(copy->transform()->GetChild(0));
       },
       {80, 190, 100, 100}},
  };
  for (const Case& c : cases) {
    testsupport::ScreenSize screen(1080, 1920);
    Tree tree;
    tree.ui.world.Step();
    RectTransform* target = c.make(tree);
    EXPECT_EQ(target->ScreenRect(), c.expected) << "after " << c.change;
  }
}

// A row of three under a container, the middle one the probe.
struct Row {
  testsupport::UiScene ui;
  RectTransform* container = ui.Element("Container", Corner(100, 1000, 800, 300));
  HorizontalLayoutGroup* layout = container->gameObject()->AddComponent<HorizontalLayoutGroup>();
  RectTransform* first = ui.Element("First", container, Corner(0, 0, 100, 100));
  RectTransform* probe = ui.Element("Probe", container, Corner(0, 0, 150, 100));
  RectTransform* last = ui.Element("Last", container, Corner(0, 0, 100, 100));
};

TEST(UiLayoutChangesTest, ARowLaysOutAgainAfterEveryChangeItReadsAndOnlyThen) {
  struct Case {
    std::string change;
    std::function<void(Row&)> make;
    bool laidOut;
  } cases[] = {
      {"nothing", [](Row&) {}, false},
      {"the spacing", [](Row& r) { r.layout->SetSpacing(4); }, true},
      {"the padding", [](Row& r) { r.layout->m_Padding.m_Left = 7; }, true},
      {"the alignment", [](Row& r) { r.layout->m_ChildAlignment = TextAnchor::LOWER_RIGHT; }, true},
      {"a hidden child", [](Row& r) { r.first->gameObject()->SetActive(false); }, true},
      {"a destroyed child", [](Row& r) { Destroy(r.last->gameObject()); }, true},
      {"a new child", [](Row& r) { r.ui.Element("New", r.container, Corner(0, 0, 60, 60)); }, true},
      {"a new order", [](Row& r) { r.last->SetAsFirstSibling(); }, true},
      {"a wider child",
       [](Row& r) {
         r.first->SetSizeDelta({120, 100});
       },
       true},
      {"a wider container",
       [](Row& r) {
         r.container->SetSizeDelta({900, 300});
       },
       true},
      // Shown again as it was: the row it reads is the one it last laid out.
      {"a child hidden and shown again",
       [](Row& r) {
         r.first->gameObject()->SetActive(false);
         r.first->gameObject()->SetActive(true);
       },
       false},
  };
  const Vector2 written{1, 1};
  for (const Case& c : cases) {
    Row row;
    row.layout->SetSpacing(10);
    // The first pass takes the children over; the second finds nothing to change.
    row.ui.world.Step(2);
    // Written past the setters, so only a pass of the row puts it back.
    row.probe->m_AnchoredPosition = written;
    c.make(row);
    row.ui.world.Step();
    EXPECT_EQ(row.probe->anchoredPosition() != written, c.laidOut) << "after " << c.change;
  }
}

}  // namespace
