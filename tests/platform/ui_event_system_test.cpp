/*
 * Plays pointer gestures into a live interface scene and checks which buttons report a click.
 * Pointer events are queued and take effect when the world steps; a clicked button then puts its
 * name into ui.clicks, so the tests compare that list with the expected names in tap order and
 * clear it between scenarios. The fixture tests share one screen with two buttons under a single
 * CanvasGroup. The last test instead builds a menu from JSON, to follow a click from the data to a
 * component's method.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/click_handlers.h"
#include "support/ui_scene.h"

using namespace engine;
using testsupport::Corner;

namespace {

// The first two points are the centres of the buttons the fixture makes: A spans 200 to 400 by 800
// to 1000, so its centre is (300, 900). The third point lies below both buttons.
constexpr Vector2 kOnA{300, 900};
constexpr Vector2 kOnB{800, 900};
constexpr Vector2 kNowhere{540, 100};

// Two buttons side by side in a group, as on a screen.
class UiEventSystemTest : public ::testing::Test {
 protected:
  UiEventSystemTest() {
    RectTransform* screen = ui.Element("Screen", Corner(0, 0, 1080, 1920));
    // The group sits on the parent of both buttons, so one flag change here reaches A and B
    // together.
    group = screen->gameObject()->AddComponent<CanvasGroup>();
    a = ui.MakeButton("A", screen, Corner(200, 800, 200, 200));
    b = ui.MakeButton("B", screen, Corner(700, 800, 200, 200));
  }
  testsupport::UiScene ui;
  CanvasGroup* group;
  Button* a;
  Button* b;
};

TEST_F(UiEventSystemTest, AClickNeedsDownAndUpOnTheSameInteractableButton) {
  ui.Tap(kOnA);
  EXPECT_EQ(ui.clicks, std::vector<std::string>{"A"});

  ui.clicks.clear();
  ui.Down(kOnA);
  EXPECT_EQ(EventSystem::current()->pressedButton(), a);
  ui.Up(kOnB);
  // The mirror image of the gesture before it: the press hits no button, so lifting over A has
  // nothing to complete.
  ui.Down(kNowhere);
  ui.Up(kOnA);
  EXPECT_TRUE(ui.clicks.empty());

  // Sliding off and back before lifting still clicks.
  ui.Down(kOnA);
  // The step makes the system see the finger over B before it returns; without it the move and the
  // release could fall into the same frame.
  Input::QueuePointerMove(kOnB);
  ui.world.Step();
  ui.Up(kOnA);
  EXPECT_EQ(ui.clicks, std::vector<std::string>{"A"});
}

TEST_F(UiEventSystemTest, NoClickUnlessTheButtonAndEveryGroupAboveAllowIt) {
  a->SetInteractable(false);
  ui.Tap(kOnA);
  // The button's own flag is restored first, so that the group alone stops the second tap.
  a->SetInteractable(true);
  group->SetInteractable(false);
  ui.Tap(kOnA);
  // A's own flag is true at this point; the answer is false because the group above is taken into
  // account.
  EXPECT_FALSE(a->IsInteractable());
  EXPECT_TRUE(ui.clicks.empty());

  // A view that turns inert between the press and the release swallows the click.
  group->SetInteractable(true);
  ui.Down(kOnA);
  group->SetInteractable(false);
  ui.Up(kOnA);
  EXPECT_TRUE(ui.clicks.empty());

  group->SetInteractable(true);
  // Disabling the component is a separate switch from the interactable flag. Both taps go to the
  // same point, so a single "A" in the list shows that only the tap after re-enabling counted.
  a->SetEnabled(false);
  ui.Tap(kOnA);
  a->SetEnabled(true);
  ui.Tap(kOnA);
  EXPECT_EQ(ui.clicks, std::vector<std::string>{"A"});
}

// A finger that came down before the button could be used (its screen not yet up, its
// choice not yet offered) does not tap it by lifting after it turned usable.
TEST_F(UiEventSystemTest, APressCountsOnlyWhenTheButtonWasUsableAtTheDownAndAtTheUp) {
  struct Case {
    const char* what;
    // A button is usable when its own flag and the group's flag are both true, and a click needs
    // that at both moments. The second row has (false, true) at the down and (true, true) at the
    // up, so it expects no click.
    bool buttonAtDown, groupAtDown, buttonAtUp, groupAtUp;
    bool clicks;
  };
  const Case cases[] = {
      {"usable throughout", true, true, true, true, true},
      {"button lit while held", false, true, true, true, false},
      {"screen came up while held", true, false, true, true, false},
      {"button went out while held", true, true, false, true, false},
  };
  for (const Case& c : cases) {
    // The rows share one scene, so the list is emptied and both flags are set anew before each
    // press; otherwise a row would inherit the state the previous one ended with.
    ui.clicks.clear();
    a->SetInteractable(c.buttonAtDown);
    group->SetInteractable(c.groupAtDown);
    ui.Down(kOnA);
    a->SetInteractable(c.buttonAtUp);
    group->SetInteractable(c.groupAtUp);
    ui.Up(kOnA);
    EXPECT_EQ(!ui.clicks.empty(), c.clicks) << c.what;
  }
}

TEST_F(UiEventSystemTest, AButtonDestroyedWhileHeldIsNotClicked) {
  ui.Down(kOnA);
  Destroy(a->gameObject());
  // A frame passes between the destruction and the release, so the release arrives with the
  // pressed button already gone.
  ui.world.Step();
  ui.Up(kOnA);
  EXPECT_TRUE(ui.clicks.empty());
}

TEST_F(UiEventSystemTest, DownAndUpInOneFrameClickAndTheInterfaceRunsWhileTimeStands) {
  Time::timeScale = 0;
  // Both events are queued before a single step, so one frame has to handle the press and the
  // release in order. With the time scale at 0 this also shows that clicks do not depend on game
  // time advancing.
  Input::QueuePointerDown(kOnB);
  Input::QueuePointerUp(kOnB);
  ui.world.Step();
  EXPECT_EQ(ui.clicks, std::vector<std::string>{"B"});
}

TEST_F(UiEventSystemTest, TheTopmostElementTakesThePress) {
  // C covers A exactly and is created later, so it is drawn above A.
  Button* c = ui.MakeButton("C", a->transform()->parent(), Corner(200, 800, 200, 200));
  ui.Tap(kOnA);
  // As first sibling C is drawn before A and so lies beneath it; the same tap now reaches A.
  c->transform()->SetAsFirstSibling();
  ui.Tap(kOnA);
  EXPECT_EQ(ui.clicks, (std::vector<std::string>{"C", "A"}));

  // A plain picture on top hides the buttons below; one that is not a raycast target or
  // sits in a group that lets hits through does not.
  ui.clicks.clear();
  // Sorting order 5 puts this canvas in front of the one with the buttons, and the veil spans the
  // whole screen.
  Canvas* popup = ui.MakeCanvas("Popup", 5);
  Image* veil = ui.Panel("Veil", popup->transform(), Corner(0, 0, 1080, 1920));
  ui.Tap(kOnA);
  EXPECT_TRUE(ui.clicks.empty());
  veil->SetRaycastTarget(false);
  ui.Tap(kOnA);
  // The veil becomes a raycast target again, so that only the group's flag can let the next tap
  // through. That tap goes to B to be told apart from the previous one.
  veil->SetRaycastTarget(true);
  veil->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  ui.Tap(kOnB);
  EXPECT_EQ(ui.clicks, (std::vector<std::string>{"A", "B"}));

  // Results come front to back: A precedes C since C was moved to first sibling. The veil is
  // absent because its group does not block raycasts.
  std::vector<RaycastResult> hits = EventSystem::current()->RaycastAll(kOnA);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject, a->gameObject());
  EXPECT_EQ(hits[1].gameObject, c->gameObject());
}

TEST_F(UiEventSystemTest, HigherSortingOrderWinsWhateverTheCreationOrder) {
  // The canvas with A goes from order 10 to order 1 around the other one's 2, so the same point
  // yields "A" first and then "Under", although neither canvas was created anew.
  ui.canvas->SetSortingOrder(10);
  Canvas* below = ui.MakeCanvas("Below", 2);
  ui.MakeButton("Under", below->transform(), Corner(200, 800, 200, 200));
  ui.Tap(kOnA);
  ui.canvas->SetSortingOrder(1);
  ui.Tap(kOnA);
  EXPECT_EQ(ui.clicks, (std::vector<std::string>{"A", "Under"}));
}

TEST_F(UiEventSystemTest, PointerOverTheInterface) {
  EXPECT_TRUE(ui.OverInterface(kOnA));
  EXPECT_FALSE(ui.OverInterface(kNowhere));
  // The screen's rectangle itself has no picture, so only the buttons count.
  EXPECT_FALSE(ui.OverInterface({1000, 1800}));

  // What counts is the picture's raycast flag: A still has its Button, yet the pointer is no
  // longer over the interface there.
  a->GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_FALSE(ui.OverInterface(kOnA));
  EXPECT_TRUE(ui.OverInterface(kOnB));
  group->SetBlocksRaycasts(false);  // a hidden view
  EXPECT_FALSE(ui.OverInterface(kOnB));
  // Blocking is switched back on so that the inactive object alone explains the next result.
  group->SetBlocksRaycasts(true);
  b->gameObject()->SetActive(false);
  EXPECT_FALSE(ui.OverInterface(kOnB));

  // World canvases (life bars) never take the pointer.
  Canvas* lifeBar = ui.MakeCanvas("LifeBar", 0);
  lifeBar->m_RenderMode = Canvas::RenderMode::WORLD;
  lifeBar->transform()->SetPosition({300, 900, 0});
  ui.Panel("Fill", lifeBar->transform(), Corner(0, 0, 500, 500));
  // The point is inside A's rectangle too, but A's picture stopped being a raycast target above,
  // so only the life bar could make this true.
  EXPECT_FALSE(ui.OverInterface({310, 910}));
}

// Counts the calls that arrive through a click binding; the JSON below refers to it by its
// registered type name.
class MenuProbe : public Behaviour {
 public:
  int plays = 0;
  void OnPlayButton() { ++plays; }
};

TEST(UiClickBindingTest, ButtonsCallTheOperationsNamedInData) {
  // The type and the operation are registered before the templates are loaded, because the JSON
  // mentions both only as strings.
  TypeRegistry::Global().AddComponent<MenuProbe>("MenuProbe");
  ClickHandlers::Add<MenuProbe>("OnPlayButton", &MenuProbe::OnPlayButton);
  testsupport::UiScene ui;
  testsupport::TempDir dir;
  // Builds the template text around a method name, so that the good and the misspelled menu differ
  // in nothing else.
  auto screen = [](const std::string& method) {
    return R"({"type": "Template", "root": {"name": "Menu",
      "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Logic", "components": [{"type": "MenuProbe"}]},
                   {"name": "Play", "components": [
        {"type": "RectTransform", "m_SizeDelta": [300, 120]}, {"type": "Image"},
        {"type": "Button", "m_TargetGraphic": "#Play",
         "m_OnClick": [{"m_Target": "#Logic", "m_Method": ")" +
           method + R"("}]}]}]}})";
  };
  // The temporary stream is destroyed at the end of the statement, which closes the file before it
  // is loaded.
  std::ofstream(dir.Path() / "menu.json") << screen("OnPlayButton");
  std::ofstream(dir.Path() / "typo.json") << screen("OnPlayButon");
  AssetDatabase::SetRoot(dir.Path());
  GameObject* menu = Instantiate(*AssetDatabase::Load<GameObject>("menu.json"));
  LogCapture log;
  // Deactivated at once, since its Play button has the same place as the good menu's and could
  // otherwise take the tap.
  Instantiate(*AssetDatabase::Load<GameObject>("typo.json"))->SetActive(false);
  AssetDatabase::SetRoot(testsupport::DataDir());

  EXPECT_TRUE(log.Contains(
      "Button on \"Play\": m_OnClick/0/m_Method \"OnPlayButon\" is not a click operation"));
  Vector2 centre = menu->transform()
                       ->Find("Play")
                       ->gameObject()
                       ->GetComponent<RectTransform>()
                       ->ScreenRect()
                       .center();
  // The template gives the button a size but no position, and it lands in the middle of a 1080 x
  // 1920 screen. Checking this first tells a misplaced button from a broken binding.
  EXPECT_EQ(centre, (Vector2{540, 960}));
  ui.Tap(centre);
  EXPECT_EQ(menu->GetComponentInChildren<MenuProbe>()->plays, 1);
}

}  // namespace
