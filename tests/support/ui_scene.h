/*
 * Builds small interfaces in a headless scene and drives them with pointer input. Elements are
 * made in layers: a button is a panel, a panel is an element with an image, and an element is a
 * placed rectangle under a parent. Input is queued and then a frame is stepped, and button clicks
 * end up by name in one shared list that a test can compare.
 */
#pragma once

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/scene_fixture.h"

namespace testsupport {

// Puts the screen size back after a test changes it.
struct ScreenSize {
  ScreenSize(int width, int height) {
    engine::Screen::width = width;
    engine::Screen::height = height;
  }
  ~ScreenSize() {
    // These are fixed values, whatever the size was before construction.
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
  }
};

// The defaults give a 100 by 100 rectangle centred in its parent.
struct Placement {
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 anchoredPosition{0, 0};
  engine::Vector2 sizeDelta{100, 100};
};

// Anchored to the parent's bottom-left corner by its own bottom-left corner: the anchored
// position is then the rectangle's corner in parent units.
inline Placement Corner(float x, float y, float width, float height) {
  // Both anchors are the same point, so the size delta is the full size: Corner(10, 20, 100, 50)
  // covers x 10 to 110 and y 20 to 70.
  return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {width, height}};
}

// A running scene with an event system and one screen canvas.
class UiScene {
 public:
  UiScene() {
    // OverInterface asks the current event system, so one has to exist in the scene.
    world.Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = MakeCanvas("Canvas", 0);
  }

  engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject* object = world.Create(name);
    object->AddComponent<engine::RectTransform>();
    auto* made = object->AddComponent<engine::Canvas>();
    made->SetSortingOrder(sortingOrder);
    return made;
  }

  engine::RectTransform* Element(const std::string& name, engine::Transform* parent,
                                 const Placement& placement) {
    auto* rect = world.Create(name, parent)->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(placement.anchorMin);
    rect->SetAnchorMax(placement.anchorMax);
    rect->SetPivot(placement.pivot);
    rect->SetSizeDelta(placement.sizeDelta);
    rect->SetAnchoredPosition(placement.anchoredPosition);
    return rect;
  }
  // Without a parent, the element goes directly under the first canvas.
  engine::RectTransform* Element(const std::string& name, const Placement& placement) {
    return Element(name, canvas->transform(), placement);
  }

  engine::Image* Panel(const std::string& name, engine::Transform* parent,
                       const Placement& placement) {
    return Element(name, parent, placement)->gameObject()->AddComponent<engine::Image>();
  }

  // An image with a button that counts its clicks.
  engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                             const Placement& placement) {
    engine::Image* image = Panel(name, parent, placement);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->m_TargetGraphic = image;
    // The handler keeps its own copy of the name, since the caller's string may be gone by the
    // time of the click. It also keeps this object's address, so the UiScene must stay in place
    // while its buttons can be clicked.
    button->onClick.Add(this, [this, name] { clicks.push_back(name); });
    return button;
  }
  engine::Button* MakeButton(const std::string& name, const Placement& placement) {
    return MakeButton(name, canvas->transform(), placement);
  }

  void Down(engine::Vector2 at) {
    engine::Input::QueuePointerDown(at);
    world.Step();
  }
  void Up(engine::Vector2 at) {
    engine::Input::QueuePointerUp(at);
    world.Step();
  }
  void Tap(engine::Vector2 at) {
    // Each call steps a frame, so press and release fall in two successive frames.
    Down(at);
    Up(at);
  }
  bool OverInterface(engine::Vector2 at) {
    // The move is only queued here; the frame has to run before the event system is asked.
    engine::Input::QueuePointerMove(at);
    world.Step();
    return engine::EventSystem::current()->IsPointerOverGameObject();
  }

  testsupport::SceneFixture world;
  engine::Canvas* canvas = nullptr;
  std::vector<std::string> clicks;
};

}  // namespace testsupport
