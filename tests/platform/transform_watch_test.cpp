/*
 * Checks a counter shared by all transforms by reading it before and after one change at a time. A
 * table pairs each change with whether the counter should differ afterwards, and a last check
 * moves a transform that took the place of a watched one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

// Every way a watched transform can come to another place or size raises the count of watched
// moves; turning and moves of transforms nobody watches leave it.
TEST(TransformWatchTest, EveryMoveOfAWatchedTransformIsCounted) {
  testsupport::SceneFixture world;
  Transform* other = world.Create("Other")->transform();
  struct Case {
    const char* what;
    std::function<void(GameObject&)> change;
    bool counted;
  };
  const std::vector<Case> cases{
      {"local position",
       [](GameObject& o) {
         o.transform()->SetLocalPosition({1, 2, 3});
       },
       true},
      {"position",
       [](GameObject& o) {
         o.transform()->SetPosition({1, 2, 3});
       },
       true},
      {"translation",
       [](GameObject& o) {
         o.transform()->Translate({0, 0, 1});
       },
       true},
      {"a parent", [other](GameObject& o) { o.transform()->SetParent(other); }, true},
      {"a replaced transform", [](GameObject& o) { o.AddComponent<RectTransform>(); }, true},
      {"rotation",
       [](GameObject& o) {
         o.transform()->SetEulerAngles({0, 90, 0});
       },
       false},
      {"scale",
       [](GameObject& o) {
         o.transform()->SetLocalScale({2, 2, 2});
       },
       true},
      {"another object's move",
       [other](GameObject&) {
         other->SetPosition({5, 0, 5});
       },
       false},
  };
  // Each case gets a new object, so a rotation or scale set by one case is not carried into the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* watched = world.Create("Watched");
    watched->transform()->Watch();
    const std::uint64_t before = Transform::watchedMoves();
    c.change(*watched);
    // Only a difference is tested, so a change may raise the count by more than one and still
    // pass.
    EXPECT_EQ(Transform::watchedMoves() != before, c.counted);
  }
  // A replaced transform is watched in its turn.
  GameObject* replaced = world.Create("Replaced");
  // Watch is called on the first transform only; the RectTransform added next has to be watched
  // without a call of its own.
  replaced->transform()->Watch();
  replaced->AddComponent<RectTransform>();
  // Read after the replacement, which counts as a move itself and would otherwise satisfy the
  // check without SetPosition.
  const std::uint64_t before = Transform::watchedMoves();
  replaced->transform()->SetPosition({9, 9, 9});
  EXPECT_NE(Transform::watchedMoves(), before);
}

}  // namespace
