#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object_cast.h"

namespace {

struct Base {
  virtual ~Base() = default;
};
struct Shape : Base {};
struct Round : Shape {};
struct Ball final : Round {};
struct Box : Shape {};
struct Other : Base {};
// Its Base part does not start where the object does.
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 7;
};
struct Labelled : Tagged, Shape {};

template <class T>
void ExpectAsDynamicCast(const std::vector<std::unique_ptr<Base>>& objects) {
  // Twice round: the second time every class is one already met.
  for (int round = 0; round < 2; ++round) {
    for (const auto& object : objects) {
      const Base& asked = *object;
      EXPECT_EQ(engine::ObjectCast<T>(object.get()), dynamic_cast<T*>(object.get()))
          << typeid(asked).name() << " as " << typeid(T).name() << ", round " << round;
    }
  }
}

TEST(ObjectCastTest, EveryCastGivesWhatDynamicCastGivesEachTimeItIsAsked) {
  std::vector<std::unique_ptr<Base>> objects;
  // Two of each class, so that a remembered answer is used for an object not yet met.
  for (int i = 0; i < 2; ++i) {
    objects.push_back(std::make_unique<Other>());
    objects.push_back(std::make_unique<Ball>());
    objects.push_back(std::make_unique<Base>());
    objects.push_back(std::make_unique<Round>());
    objects.push_back(std::make_unique<Box>());
    objects.push_back(std::make_unique<Labelled>());
    objects.push_back(std::make_unique<Shape>());
  }
  ExpectAsDynamicCast<Shape>(objects);
  ExpectAsDynamicCast<Round>(objects);
  ExpectAsDynamicCast<Ball>(objects);
  ExpectAsDynamicCast<Box>(objects);
  ExpectAsDynamicCast<Labelled>(objects);
  ExpectAsDynamicCast<const Round>(objects);
  EXPECT_EQ(engine::ObjectCast<Round>(static_cast<Base*>(nullptr)), nullptr);
  EXPECT_EQ(engine::ObjectCast<Ball>(static_cast<Base*>(nullptr)), nullptr);
}

// Made before any cast is asked, so torn down after whatever the casts keep; it asks again
// then, as an asset store emptied at exit does. A cast that reads freed memory there fails
// the program's exit under the sanitizers, and a wrong answer fails it everywhere.
struct CastsAtExit {
  ~CastsAtExit() {
    Round round;
    if (engine::ObjectCast<Shape>(static_cast<Base*>(&round)) != &round)
      std::abort();
  }
};
CastsAtExit castsAtExit;

TEST(ObjectCastTest, CastsStillAnswerWhileTheProgramEnds) {
  Round round;
  Box box;
  EXPECT_EQ(engine::ObjectCast<Shape>(static_cast<Base*>(&round)), &round);
  EXPECT_EQ(engine::ObjectCast<Shape>(static_cast<Base*>(&box)), &box);
}

}  // namespace
