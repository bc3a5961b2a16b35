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

// Taps as a slow frame receives them: two in one frame are still two, one frame after the
// other, each a press and a release where it was made.
TEST(InputTest, TwoTapsInOneFrameAreTakenOneFrameAfterTheOther) {
  testsupport::SceneFixture world;
  Input::QueuePointerDown({10, 20});
  Input::QueuePointerUp({10, 20});
  Input::QueuePointerMove({300, 40});
  Input::QueuePointerDown({300, 40});
  Input::QueuePointerUp({300, 40});
  struct Frame {
    bool down;
    bool up;
    float x;
  };
  for (const Frame& expected :
       {Frame{true, true, 10}, Frame{true, true, 300}, Frame{false, false, 300}}) {
    world.Step();
    EXPECT_EQ(Input::GetMouseButtonDown(0), expected.down) << expected.x;
    EXPECT_EQ(Input::GetMouseButtonUp(0), expected.up) << expected.x;
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().x, expected.x);
  }
}

}  // namespace
