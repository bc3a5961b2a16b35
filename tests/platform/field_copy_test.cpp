#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

// Each of a copy's references is remapped to the copy of what it pointed at, or kept when it
// points outside: whatever the order the copies were made in, for every original.
TEST(CopyContextTest, EachOriginalMapsToItsLatestCopyAndEverythingElseToItself) {
  std::vector<std::unique_ptr<GameObject>> originals;
  std::vector<std::unique_ptr<GameObject>> copies;
  for (int i = 0; i < 40; ++i) {
    originals.push_back(std::make_unique<GameObject>());
    copies.push_back(std::make_unique<GameObject>());
  }
  GameObject outside;
  GameObject replaced;
  std::vector<int> order(originals.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = static_cast<int>(i);
  std::shuffle(order.begin(), order.end(), std::mt19937(3));

  CopyContext context;
  context.Reserve(order.size());
  context.Add(originals[order[0]].get(), &replaced);
  for (size_t made = 0; made < order.size(); ++made) {
    const int i = order[made];
    context.Add(originals[i].get(), copies[i].get());
    // Asked between additions too: what was added since counts at once.
    EXPECT_EQ(context.Remap(originals[i].get()), copies[i].get()) << "copy " << i;
  }
  for (size_t i = 0; i < originals.size(); ++i)
    EXPECT_EQ(context.Remap(originals[i].get()), copies[i].get()) << "original " << i;
  EXPECT_EQ(context.Remap(&outside), &outside);
  EXPECT_EQ(context.Remap(copies[5].get()), copies[5].get());
  EXPECT_EQ(context.Remap(nullptr), nullptr);
  EXPECT_EQ(CopyContext().Remap(&outside), &outside);
}

struct Stop {
  float at = 0;
  Ref<GameObject> marker;
  void Visit(FieldVisitor& v) {
    v.Field("at", at);
    v.Field("marker", marker);
  }
};

constexpr int kManyFields = 40;

const char* NumberName(int i) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (int n = 0; n < kManyFields; ++n)
      all.push_back("m_Number" + std::to_string(n));
    return all;
  }();
  return names[i].c_str();
}

// More fields than fit the copy's room on the stack, a record whose own fields are copied
// inside the copy of its owner's, and references in both.
class ManyFields : public Behaviour {
 public:
  std::vector<int> numbers = std::vector<int>(kManyFields);
  std::vector<Stop> stops;
  Ref<GameObject> last;
  void Visit(FieldVisitor& v) override {
    Behaviour::Visit(v);
    for (int i = 0; i < kManyFields; ++i)
      v.Field(NumberName(i), numbers[i]);
    v.Field("m_Stops", stops);
    v.Field("m_Last", last);
  }
};

TEST(FieldCopyTest, EveryFieldOfAWideTypeAndOfItsRecordsIsCopied) {
  testsupport::SceneFixture world;
  TypeRegistry::Global().AddComponent<ManyFields>("ManyFields");
  GameObject* original = world.Create("Original");
  GameObject* child = world.Create("Child", original->transform());
  GameObject* outside = world.Create("Outside");
  auto* fields = original->AddComponent<ManyFields>();
  for (size_t i = 0; i < fields->numbers.size(); ++i)
    fields->numbers[i] = static_cast<int>(i * 7 + 1);
  fields->stops = {{1.5f, child}, {2.5f, outside}, {3.5f, nullptr}};
  fields->last = child;

  GameObject* copy = Instantiate(*original);
  const auto* copied = copy->GetComponent<ManyFields>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->numbers, fields->numbers);
  GameObject* copiedChild = copy->transform()->GetChild(0)->gameObject();
  ASSERT_EQ(copied->stops.size(), 3u);
  EXPECT_EQ(copied->stops[0].at, 1.5f);
  EXPECT_EQ(copied->stops[0].marker.get(), copiedChild);
  EXPECT_EQ(copied->stops[1].at, 2.5f);
  EXPECT_EQ(copied->stops[1].marker.get(), outside);
  EXPECT_EQ(copied->stops[2].marker.get(), nullptr);
  EXPECT_EQ(copied->last.get(), copiedChild);
}

}  // namespace
