#include <gtest/gtest.h>

#include "game/base/fsm_manager.h"
#include "game/camera_input/input_manager.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/game_stage.h"

namespace {

// The real game scene: the Play button lies over the ground that the touch input listens
// to. A tap on the button plays and the touch input hears nothing; a tap beside it reaches
// the touch input and plays nothing.
TEST(TapOverWorldTest, ATapOnAButtonOverTheWorldReachesTheButtonOnly) {
  testsupport::GameStage stage;
  testsupport::GameStage::SetTutorialsDone();
  stage.LoadGame();
  stage.world.RunGameSeconds(1.0f);  // the menu has faded in
  engine::Scene& scene = stage.world.scene();
  auto* touch = scene.FindObjectOfType<game::InputManager>();
  auto* phases = scene.FindObjectOfType<game::FSMManager>();
  ASSERT_TRUE(touch && phases && engine::Camera::main());
  int touches = 0;
  touch->OnTouchDown.Add(&stage, [&] { ++touches; });

  engine::Button* play = nullptr;
  for (engine::Button* button : scene.FindObjectsOfType<engine::Button>()) {
    if (button->gameObject()->name() == "PlayButton")
      play = button;
  }
  ASSERT_TRUE(play);
  const engine::Vector2 onPlay = play->GetComponent<engine::RectTransform>()->ScreenRect().center();
  // The ground is there: a ray through the button's centre meets the path plane ahead.
  engine::Ray ray = engine::Camera::main()->ScreenPointToRay({onPlay.x, onPlay.y, 0});
  ASSERT_LT(ray.direction.y, 0.0f) << "the button lies over the ground";

  const engine::Vector2 beside{onPlay.x, onPlay.y + 300};
  ASSERT_FALSE(engine::EventSystem::current()->RaycastAll(beside).size())
      << "nothing of the interface beside it";
  engine::Input::QueuePointerDown(beside);
  stage.world.Step();
  engine::Input::QueuePointerUp(beside);
  stage.world.Step();
  EXPECT_EQ(touches, 1);
  EXPECT_EQ(phases->CurrentPhase(), game::GamePhase::MAIN_MENU);

  engine::Input::QueuePointerDown(onPlay);
  stage.world.Step();
  engine::Input::QueuePointerUp(onPlay);
  stage.world.Step();
  EXPECT_EQ(touches, 1) << "the touch input heard the tap on the button";
  EXPECT_EQ(phases->CurrentPhase(), game::GamePhase::GAME);
  touch->OnTouchDown.Remove(&stage);
}

}  // namespace
