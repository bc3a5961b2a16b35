#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "support/scene_fixture.h"

using engine::Input;
using engine::KeyCode;

namespace {

// Keys as the window hands them over: a press counts as down in its own frame only and as
// held until its release, even when both come in one frame.
TEST(InputTest, AKeyIsDownInItsFirstFrameAndHeldUntilItsRelease) {
  testsupport::SceneFixture world;
  Input::QueueKeyDown(KeyCode::S);
  world.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));
  EXPECT_TRUE(Input::GetKey(KeyCode::S));
  EXPECT_FALSE(Input::GetKey(KeyCode::H));
  world.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::S));
  EXPECT_TRUE(Input::GetKey(KeyCode::S));
  Input::QueueKeyUp(KeyCode::S);
  world.Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::S));

  Input::QueueKeyDown(KeyCode::H);
  Input::QueueKeyUp(KeyCode::H);
  world.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::H));
  EXPECT_FALSE(Input::GetKey(KeyCode::H));
}

}  // namespace
