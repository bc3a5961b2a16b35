#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/engine.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

// A Ref kept by a test and the object it was taken from, while that object lives.
struct Kept {
  Ref<GameObject> ref;
  GameObject* expected;
};

// Handles are handed out again once nothing holds them; a Ref to a removed object must never
// come to read an object made later in its handle's place.
TEST(ObjectHandleTest, RefsReadTheirOwnObjectOrEmptyWhileOthersComeAndGo) {
  testsupport::SceneFixture world;
  std::mt19937 random(7);
  std::vector<GameObject*> living;
  std::vector<Kept> kept;
  // Past one block of handles, so that handles freed in earlier rounds are handed out again.
  for (int round = 0; round < 30; ++round) {
    for (int i = 0; i < 120; ++i) {
      GameObject* object = world.Create("Object");
      living.push_back(object);
      Ref<GameObject> ref = object;
      switch (random() % 4) {
        case 0:  // a copy of a copy; the first goes at once
          kept.push_back({Ref<GameObject>(ref), object});
          break;
        case 1:  // moved in
          kept.push_back({std::move(ref), object});
          break;
        case 2: {  // assigned over a Ref to something else, and to itself
          Ref<GameObject> other = living.front();
          other = ref;
          other = *&other;
          kept.push_back({other, object});
          break;
        }
        default:  // nothing keeps this one
          break;
      }
    }
    std::shuffle(living.begin(), living.end(), random);
    const std::size_t leaving = living.size() / 2;
    for (std::size_t i = 0; i < leaving; ++i) {
      for (Kept& entry : kept) {
        if (entry.expected == living[i])
          entry.expected = nullptr;
      }
      Destroy(living[i]);
    }
    living.erase(living.begin(), living.begin() + static_cast<std::ptrdiff_t>(leaving));
    world.Step();
    // Some Refs to removed objects are dropped, the others kept to the end.
    std::erase_if(kept, [&random](const Kept& entry) { return !entry.expected && random() % 2; });
    for (std::size_t i = 0; i < kept.size(); ++i) {
      ASSERT_EQ(kept[i].ref.get(), kept[i].expected) << "round " << round << ", Ref " << i;
      ASSERT_EQ(static_cast<bool>(kept[i].ref), kept[i].expected != nullptr);
    }
  }
}

// Refs in statics are let go at exit, after the scene and the asset store are gone.
Ref<GameObject> g_KeptToTheEnd;

TEST(ObjectHandleTest, ARefOutlivingItsSceneReadsEmpty) {
  {
    testsupport::SceneFixture world;
    g_KeptToTheEnd = world.Create("Kept");
    EXPECT_TRUE(g_KeptToTheEnd);
  }
  EXPECT_FALSE(g_KeptToTheEnd);
}

}  // namespace
