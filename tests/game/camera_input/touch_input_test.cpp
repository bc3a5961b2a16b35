/*
 * Drives touch input from raw pointer events to the objects that react to it. Queued events are
 * taken up by a world step, in which the InputManager raises down, held and up; position, swipe
 * and tap adapters turn those into screen pixels, screen fractions or world points and pass them
 * to a receiver on the same object. Logging receivers record the calls for comparison, and the
 * sample receivers are checked by where their objects end up. The fixture's own listeners write
 * the raised events into one string, so their order is tested too. An adapter needs an
 * InputManager in the scene, and a main camera as well for world points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/camera_input/input_manager.h"
#include "game/camera_input/player_position.h"
#include "game/camera_input/player_swipe.h"
#include "game/camera_input/player_tap.h"
#include "game/camera_input/position_controller.h"
#include "game/camera_input/swipe_controller.h"
#include "game/camera_input/tap_controller.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "support/ui_scene.h"

namespace {

using CustomPackages::InputController;
using engine::Input;
using engine::Vector2;
using engine::Vector3;
using Type = InputController::PositionType;

// Compares within 1e-4 because world points come out of a camera projection, and prints both
// vectors so that a failure shows which coordinate is off.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_TRUE(engine::Approximately(actual, expected, 1e-4f))
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x
      << ", " << expected.y << ", " << expected.z << ")";
}

// Receivers that keep what they are told.
struct PositionLog : engine::Behaviour, CustomPackages::IPositionController {
  void OnStartMove(Vector3 pos) override { starts.push_back(pos); }
  // Receives the way moved, not a place: the first entry is zero, from the frame of the press.
  void OnMove(Vector3 offset) override { moves.push_back(offset); }
  void OnEndMove(Vector3 pos) override { ends.push_back(pos); }
  std::vector<Vector3> starts, moves, ends;
};

// A swipe is one number, the horizontal part of the touch, hence floats where PositionLog keeps
// vectors.
struct SwipeLog : engine::Behaviour, CustomPackages::ISwipeController {
  void OnStartMove(float pos) override { starts.push_back(pos); }
  void OnMove(float offset) override { moves.push_back(offset); }
  void OnEndMove(float pos) override { ends.push_back(pos); }
  std::vector<float> starts, moves, ends;
};

struct TapLog : engine::Behaviour, CustomPackages::ITapController {
  void OnTap(Vector3 pos) override { taps.push_back(pos); }
  std::vector<Vector3> taps;
};

// A scene with an input manager, a camera at the origin looking along +z, an event system
// and a bar of interface along the bottom of the screen.
class TouchInput : public ::testing::Test {
 protected:
  TouchInput() {
    manager = ui.world.Create("InputManager")->AddComponent<game::InputManager>();
    camera = ui.world.Create("Main Camera")->AddComponent<engine::Camera>();
    ui.Panel("Bar", ui.canvas->transform(), testsupport::Corner(0, 0, 1080, 300));
    // These listeners count as one on each event, which the test of a removed adapter relies on.
    // Held is written after down within a frame, so the string shows the order of the calls.
    manager->OnTouchDown.Add(this, [this] { frameEvents += "down "; });
    manager->OnTouch.Add(this, [this] { frameEvents += "held "; });
    manager->OnTouchUp.Add(this, [this] { frameEvents += "up "; });
  }

  // One frame with the given raw pointer events queued before it; the events it raised.
  std::string Frame(const std::vector<std::pair<char, Vector2>>& pointer = {}) {
    // The kinds are 'd' for down and 'm' for move; any other letter is taken as a release. Several
    // events in one call all fall into the same frame.
    for (const auto& [kind, at] : pointer) {
      if (kind == 'd')
        Input::QueuePointerDown(at);
      else if (kind == 'm')
        Input::QueuePointerMove(at);
      else
        Input::QueuePointerUp(at);
    }
    // Emptied just before the step, so the result holds this frame's events alone. The string
    // stays readable afterwards for events raised outside a frame.
    frameEvents.clear();
    ui.world.Step();
    return frameEvents;
  }

  // Puts a receiver and its adapter on one object, where the adapter looks for the interface it
  // calls. Type and position are set before EndBuild, so the object is complete when the build
  // closes. The default position lies 10 in front of the fixture's camera. The name "Player"
  // appears in the log messages the tests expect.
  template <class Adapter, class Receiver>
  std::pair<Adapter*, Receiver*> AddAdapter(Type type, Vector3 position = {0, 0, 10}) {
    ui.world.scene().BeginBuild();
    engine::GameObject* object = ui.world.Create("Player");
    object->transform()->SetPosition(position);
    auto* receiver = object->AddComponent<Receiver>();
    auto* adapter = object->AddComponent<Adapter>();
    adapter->m_PositionType = type;
    ui.world.scene().EndBuild();
    return {adapter, receiver};
  }

  // Owns the world; the raw pointers below refer to objects in it and do not keep them alive.
  testsupport::UiScene ui;
  game::InputManager* manager = nullptr;
  engine::Camera* camera = nullptr;
  std::string frameEvents;
};

// The centre of the 1080 by 1920 screen, so its fractions are 0.5 and 0.5 and its world point lies
// on the camera's axis. The point below it, at height 150, falls within the bar's 300 pixels.
constexpr Vector2 kPlayfield{540, 960};
constexpr Vector2 kOnBar{540, 150};

// The frame of the press raises held as well as down, the frame of the release raises up without
// held, and a finger that rests still raises held every frame.
TEST_F(TouchInput, ATouchBeginsWithDownAndHeldAndEndsWithUp) {
  EXPECT_EQ(Frame({{'d', kPlayfield}}), "down held ");
  EXPECT_EQ(Frame({{'m', {600, 1000}}}), "held ");
  EXPECT_EQ(Frame(), "held ");
  EXPECT_EQ(Frame({{'u', {600, 1000}}}), "up ");
  EXPECT_FALSE(manager->IsTouching());
  EXPECT_EQ(Frame(), "");
}

// With the pointer already up again by the end of the frame there is no held, but down and up
// still come as a pair, so a quick tap is not lost.
TEST_F(TouchInput, APressAndAReleaseInOneFrameRaiseDownAndUpOnly) {
  EXPECT_EQ(Frame({{'d', kPlayfield}, {'u', kPlayfield}}), "down up ");
  EXPECT_FALSE(manager->IsTouching());
}

// What counts is where the press began: one that starts on the bar stays silent even when it
// slides off and is released over the playfield.
TEST_F(TouchInput, APressOnTheInterfaceRaisesNothingUntilItsRelease) {
  EXPECT_EQ(Frame({{'d', kOnBar}}), "");
  EXPECT_EQ(Frame({{'m', kPlayfield}}), "");  // sliding onto the playfield does not start one
  EXPECT_EQ(Frame({{'u', kPlayfield}}), "");
  EXPECT_FALSE(manager->IsTouching());
  // Brings the pointer back over the bar and empties the event string, so anything
  // TriggerTouchDown raised would show up in it.
  Frame({{'m', kOnBar}});
  manager->TriggerTouchDown();  // a synthetic press is tested at the pointer too
  EXPECT_EQ(frameEvents, "");
  EXPECT_FALSE(manager->IsTouching());
  EXPECT_EQ(Frame({{'d', kPlayfield}}), "down held ");
}

// The release goes unheard, so no up is ever raised for this touch. Enabling input again does not
// make up for it: IsTouching stays true, yet no held follows because the pointer is no longer
// down. The next press simply raises down again.
TEST_F(TouchInput, AReleaseWhileDisabledLeavesTheTouchOpenUntilTheNextPress) {
  Frame({{'d', kPlayfield}});
  manager->EnableInputs(false);
  EXPECT_EQ(Frame({{'u', kPlayfield}}), "");
  manager->EnableInputs(true);
  EXPECT_EQ(Frame(), "");
  EXPECT_TRUE(manager->IsTouching());
  EXPECT_EQ(Frame({{'d', kPlayfield}}), "down held ");
}

TEST_F(TouchInput, DisabledInputFreezesTheTouchPosition) {
  Frame({{'m', {100, 200}}});
  EXPECT_EQ(manager->touchPosition(), Vector3(100, 200, 0));
  manager->EnableInputs(false);
  Frame({{'m', {300, 400}}});
  EXPECT_EQ(manager->touchPosition(), Vector3(100, 200, 0));
  manager->SetTouchPosition({7, 8, 0});
  EXPECT_EQ(manager->touchPosition(), Vector3(7, 8, 0));
  // Enabling takes the pointer's current place at once, without a frame in between, and so
  // replaces the {7, 8, 0} set by hand with the {300, 400} reached while disabled.
  manager->EnableInputs(true);
  EXPECT_EQ(manager->touchPosition(), Vector3(300, 400, 0));
}

// Sensitivity scales offsets only: a move of 50 and 60 pixels is reported as {100, 120}, while
// start and end stay plain pixels. The release adds an end but no further move, although the
// finger shifted by {20, 10}.
TEST_F(TouchInput, APositionAdapterReportsStartOffsetsAndEndInScreenPixels) {
  auto [adapter, log] = AddAdapter<CustomPackages::PositionController, PositionLog>(Type::SCREEN);
  adapter->m_Sensitivity = 2;
  Frame({{'d', {100, 400}}});
  Frame({{'m', {150, 460}}});
  Frame({{'u', {170, 470}}});
  ASSERT_EQ(log->starts.size(), 1u);
  ExpectNear(log->starts[0], {100, 400, 0});
  ASSERT_EQ(log->moves.size(), 2u);
  ExpectNear(log->moves[0], {0, 0, 0});  // the frame of the press
  ExpectNear(log->moves[1], {100, 120, 0});
  ASSERT_EQ(log->ends.size(), 1u);
  ExpectNear(log->ends[0], {170, 470, 0});
}

// The same press at {540, 960} gives a height of 960 / 1080, about 0.89, to the position adapter,
// but 960 / 1920 = 0.5 to the tap adapter. Receivers must not mix the two scales.
TEST_F(TouchInput, ScreenFractionsOfAPositionAreBothOverTheWidthButATapsAreNot) {
  auto [position, positions] =
      AddAdapter<CustomPackages::PositionController, PositionLog>(Type::SCREEN_PERCENT);
  auto [tap, taps] = AddAdapter<CustomPackages::TapController, TapLog>(Type::SCREEN_PERCENT);
  Frame({{'d', kPlayfield}});
  ASSERT_EQ(positions->starts.size(), 1u);
  ExpectNear(positions->starts[0], {0.5f, 960.0f / 1080.0f, 0});
  ASSERT_EQ(taps->taps.size(), 1u);
  ExpectNear(taps->taps[0], {0.5f, 0.5f, 0});
}

// Over a width of 1080, 270 is 0.25, the move to 540 adds 0.25 and the release at 810 is 0.75. The
// drop from 900 to 100 leaves no trace. Quarters are exact in a float, so the lists can be
// compared for equality.
TEST_F(TouchInput, AScreenFractionSwipeIsTheShareOfTheWidth) {
  auto [adapter, log] = AddAdapter<CustomPackages::SwipeController, SwipeLog>(Type::SCREEN_PERCENT);
  Frame({{'d', {270, 900}}});
  Frame({{'m', {540, 100}}});
  Frame({{'u', {810, 100}}});
  EXPECT_EQ(log->starts, std::vector<float>{0.25f});
  EXPECT_EQ(log->moves, (std::vector<float>{0, 0.25f}));
  EXPECT_EQ(log->ends, std::vector<float>{0.75f});
}

// Only the object's depth matters, not its x and y: both objects lie at z 6, 10 in front of the
// camera at z -4, so a press in the centre gives {0, 0, 6} for each.
TEST_F(TouchInput, WorldPointsLieAtTheObjectsDepthInFrontOfTheCamera) {
  camera->transform()->SetPosition({0, 0, -4});
  auto [position, positions] =
      AddAdapter<CustomPackages::PositionController, PositionLog>(Type::WORLD, {3, -2, 6});
  auto [tap, taps] = AddAdapter<CustomPackages::TapController, TapLog>(Type::WORLD, {0, 5, 6});
  Frame({{'d', kPlayfield}});
  ASSERT_EQ(positions->starts.size(), 1u);
  ExpectNear(positions->starts[0], {0, 0, 6});  // depth 10 along the view axis
  ASSERT_EQ(taps->taps.size(), 1u);
  ExpectNear(taps->taps[0], {0, 0, 6});
  Frame({{'m', {810, 1500}}});
  // The offset is the new world point less the one where the press began, so the depth cancels
  // out.
  ExpectNear(positions->moves.back(),
             camera->ScreenToWorldPoint({810, 1500, 10}) - Vector3(0, 0, 6));
}

// The press at height 400 yields the same x as the point at mid-height, and a slide of 1300 pixels
// straight up gives a move of exactly 0. The release at x 540 is the middle of the screen, hence
// an end of 0.
TEST_F(TouchInput, AWorldSwipeIgnoresTheFingersHeight) {
  auto [adapter, log] = AddAdapter<CustomPackages::SwipeController, SwipeLog>(Type::WORLD);
  Frame({{'d', {810, 400}}});
  Frame({{'m', {810, 1700}}});
  Frame({{'u', {540, 1800}}});
  const float right = camera->ScreenToWorldPoint({810, 960, 10}).x;
  ASSERT_EQ(log->starts.size(), 1u);
  EXPECT_NEAR(log->starts[0], right, 1e-4f);
  EXPECT_GT(right, 0);
  EXPECT_EQ(log->moves, (std::vector<float>{0, 0}));
  ASSERT_EQ(log->ends.size(), 1u);
  EXPECT_NEAR(log->ends[0], 0, 1e-4f);
}

TEST_F(TouchInput, AnAdapterThatCannotWorkSaysWhyAndIgnoresTouches) {
  engine::LogCapture log;
  ui.world.scene().BeginBuild();
  ui.world.Create("Deaf")->AddComponent<CustomPackages::TapController>();
  ui.world.scene().EndBuild();
  Frame({{'d', kPlayfield}});
  EXPECT_TRUE(
      log.Contains("TapController \"Deaf\": no component of the object implements ITapController"));

  // The frame that follows lets the removal take effect, so the adapters added next are built in a
  // scene without a camera.
  engine::Destroy(camera->gameObject());
  Frame();
  auto [adapter, taps] = AddAdapter<CustomPackages::TapController, TapLog>(Type::WORLD);
  auto [screen, screenTaps] = AddAdapter<CustomPackages::TapController, TapLog>(Type::SCREEN);
  // Closes the touch left open by the first press, so the next one is a fresh press for the new
  // adapters.
  Frame({{'u', kPlayfield}});
  Frame({{'d', kPlayfield}});
  EXPECT_TRUE(
      log.Contains("TapController \"Player\": m_PositionType needs the scene's main camera"));
  EXPECT_TRUE(taps->taps.empty());
  EXPECT_EQ(screenTaps->taps.size(), 1u);  // screen pixels need no camera
}

// The camera may go after the adapters were made: touches are then ignored with an error
// until a main camera is there again.
TEST_F(TouchInput, WorldAdaptersWhoseCameraWasRemovedIgnoreTouchesUntilThereIsOneAgain) {
  // Unlike adapters built without a camera, these start out working and lose it later, so the
  // check has to happen at the touch itself.
  auto [position, positions] =
      AddAdapter<CustomPackages::PositionController, PositionLog>(Type::WORLD);
  auto [swipe, swipes] = AddAdapter<CustomPackages::SwipeController, SwipeLog>(Type::WORLD);
  auto [tap, taps] = AddAdapter<CustomPackages::TapController, TapLog>(Type::WORLD);
  engine::Destroy(camera->gameObject());
  Frame();
  engine::LogCapture log;
  Frame({{'d', kPlayfield}});
  Frame({{'m', {600, 1000}}});
  Frame({{'u', {600, 1000}}});
  EXPECT_TRUE(positions->starts.empty() && positions->moves.empty() && positions->ends.empty());
  EXPECT_TRUE(swipes->starts.empty() && swipes->moves.empty() && swipes->ends.empty());
  EXPECT_TRUE(taps->taps.empty());
  for (const char* type : {"PositionController", "SwipeController", "TapController"}) {
    // Exactly one error per adapter, though the touch runs over three frames with a down, a held
    // and an up: the message must not repeat with every event.
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        std::string(type) +
                            " \"Player\": m_PositionType needs the scene's main camera and it "
                            "was removed; the touch is ignored"),
              1)
        << type;
  }

  // The adapters are the same ones as before; they pick up the new camera at the next press
  // without being rebuilt. It stands at the origin like the first, so the centre press gives {0,
  // 0, 10} again.
  camera = ui.world.Create("New Camera")->AddComponent<engine::Camera>();
  Frame({{'d', kPlayfield}});
  ASSERT_EQ(taps->taps.size(), 1u);
  ExpectNear(taps->taps[0], {0, 0, 10});
  ASSERT_EQ(positions->starts.size(), 1u);
  ExpectNear(positions->starts[0], {0, 0, 10});
  EXPECT_EQ(swipes->starts.size(), 1u);
}

TEST_F(TouchInput, AnAdapterNeedsAnInputManagerInTheScene) {
  // The removal has to come before the adapter is added, as the adapter reports the absent manager
  // when it is built. The fixture's manager pointer is not to be used after this.
  engine::Destroy(manager->gameObject());
  Frame();
  engine::LogCapture log;
  AddAdapter<CustomPackages::TapController, TapLog>(Type::SCREEN);
  EXPECT_TRUE(log.Contains("TapController \"Player\": the scene has no InputManager"));
  // Nothing is expected of the press beyond the frame running through with an adapter that found
  // no manager.
  Frame({{'d', kPlayfield}});
}

TEST_F(TouchInput, ARemovedAdapterStopsListening) {
  auto [adapter, log] = AddAdapter<CustomPackages::PositionController, PositionLog>(Type::SCREEN);
  // One listener is the fixture's and one the adapter's. After the removal each of the three
  // events must be back to the fixture's one, or an event would still call into a destroyed
  // component.
  EXPECT_EQ(manager->OnTouch.Count(), 2);
  engine::Destroy(adapter);
  Frame();
  EXPECT_EQ(manager->OnTouchDown.Count(), 1);
  EXPECT_EQ(manager->OnTouch.Count(), 1);
  EXPECT_EQ(manager->OnTouchUp.Count(), 1);
}

// The three receivers answer the same touch differently: the dragged object goes to the finger and
// on release to the end point, the swiped one shifts in x by the finger's way and keeps its y 2
// and z 10, and the tapped one stays where the press was.
TEST_F(TouchInput, TheSampleReceiversMoveTheirObjects) {
  auto [position, dragged] =
      AddAdapter<CustomPackages::PositionController, CustomPackages::Player_Position>(Type::WORLD);
  auto [swipe, slid] = AddAdapter<CustomPackages::SwipeController, CustomPackages::Player_Swipe>(
      Type::WORLD, {1, 2, 10});
  auto [tap, tapped] =
      AddAdapter<CustomPackages::TapController, CustomPackages::Player_Tap>(Type::WORLD);
  const Vector3 pressed = camera->ScreenToWorldPoint({540, 960, 10});
  const Vector3 moved = camera->ScreenToWorldPoint({810, 1500, 10});
  Frame({{'d', {540, 960}}});
  Frame({{'m', {810, 1500}}});
  ExpectNear(dragged->transform()->position(), moved);
  ExpectNear(slid->transform()->position(), {1 + moved.x - pressed.x, 2, 10});
  ExpectNear(tapped->transform()->position(), pressed);
  Frame({{'u', {270, 960}}});
  ExpectNear(dragged->transform()->position(), camera->ScreenToWorldPoint({270, 960, 10}));
  // The release at x 270 raises no move, so the swiped object stays where the last held frame left
  // it.
  ExpectNear(slid->transform()->position(), {1 + moved.x - pressed.x, 2, 10});
}

// Uses the demo's own scene, so it checks directions rather than exact places. The drag goes right
// by 360 and up by 300 pixels.
TEST(TouchDemoScene, ADragMovesTheReceiversOfTheDemo) {
  testsupport::SceneFixture world;
  world.Load("Demo_TouchInput");
  auto* dragged = world.scene().FindObjectOfType<CustomPackages::Player_Position>();
  auto* slid = world.scene().FindObjectOfType<CustomPackages::Player_Swipe>();
  auto* tapped = world.scene().FindObjectOfType<CustomPackages::Player_Tap>();
  ASSERT_TRUE(dragged && slid && tapped);
  const Vector3 slidFrom = slid->transform()->position();
  Input::QueuePointerDown({540, 1200});
  world.Step();
  // The tapped object jumps to the press, so its position stands for the world point under the
  // finger at that moment.
  const Vector3 pressedAt = tapped->transform()->position();
  Input::QueuePointerMove({900, 1500});
  world.Step();
  Input::QueuePointerUp({900, 1500});
  world.Step();
  EXPECT_GT(dragged->transform()->position().x, pressedAt.x);
  EXPECT_GT(dragged->transform()->position().y, pressedAt.y);
  EXPECT_GT(slid->transform()->position().x, slidFrom.x);
  // Exact equality, because a swipe must leave the height alone, just as the tapped object must
  // ignore the drag and the release.
  EXPECT_EQ(slid->transform()->position().y, slidFrom.y);
  EXPECT_EQ(tapped->transform()->position(), pressedAt);
}

}  // namespace
