/*
 * Runs the list helpers Swap, SwapRange, Shift and Shuffle on short lists and compares both the
 * resulting order and what was logged. Tables of cases give each call its own copy of the list and
 * its own log capture. A call that is refused does not throw: it leaves the list as it was and
 * logs one error, whose text is compared word for word. Shuffle is checked against the shared
 * random generator, by replaying a seed and comparing the generator's state afterwards.
 */
#include "packages/custom/extension_methods_list.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/math/random.h"

namespace {

using CustomPackages::ExtensionMethodsList;
using List = std::vector<std::string>;

// The helpers change the list they are given, so the tests work on copies of these two.
const List kFive = {"a", "b", "c", "d", "e"};
const List kSix = {"a", "b", "c", "d", "e", "f"};

// A rejected call leaves the list alone and says why in exactly one error line.
void ExpectRejected(const engine::LogCapture& capture, const List& before, const List& after,
                    const std::string& message) {
  EXPECT_EQ(after, before);
  // Fatal because the next lines read the first entry. In a helper function this leaves the helper
  // alone, and the calling test goes on.
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(capture.Lines()[0].text, message);
}

TEST(ExtensionMethodsListTest, NullListIsReportedByEveryOperation) {
  engine::LogCapture capture;
  // The helpers take lists of different types, as the test with bits shows, so the null pointer
  // has to carry one.
  List* none = nullptr;
  ExtensionMethodsList::Swap(none, 0, 1);
  ExtensionMethodsList::SwapRange(none, 0, 1, 2, 3);
  ExtensionMethodsList::Shuffle(none);
  ExtensionMethodsList::Shift(none, 1);
  const std::vector<engine::LogLine>& lines = capture.Lines();
  // Four calls give four lines in the order of the calls, so a null list is reported once by each
  // helper and stops it there.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "Can't swap indexes, the list is null");
  EXPECT_EQ(lines[1].text, "Can't swap index range, the list is null");
  EXPECT_EQ(lines[2].text, "Can't shuffle, the list is null");
  EXPECT_EQ(lines[3].text, "Can't shift, the list is null");
  for (const engine::LogLine& line : lines) {
    EXPECT_EQ(line.level, engine::LogLevel::Error);
  }
}

struct SwapCase {
  int first;
  int second;
  List expected;
};

TEST(ExtensionMethodsListTest, SwapExchangesTwoElements) {
  // The order of the two indices makes no difference, and swapping a place with itself is accepted
  // and logs nothing.
  const SwapCase cases[] = {
      {0, 4, {"e", "b", "c", "d", "a"}},
      {3, 1, {"a", "d", "c", "b", "e"}},
      {2, 2, kFive},
  };
  for (const SwapCase& c : cases) {
    // Adds the indices to a failure message, which would otherwise not tell which case of the
    // table failed.
    SCOPED_TRACE(std::to_string(c.first) + ", " + std::to_string(c.second));
    engine::LogCapture capture;
    List list = kFive;
    ExtensionMethodsList::Swap(&list, c.first, c.second);
    EXPECT_EQ(list, c.expected);
    EXPECT_TRUE(capture.Lines().empty());
  }
}

TEST(ExtensionMethodsListTest, SwapWorksOnBitLists) {
  // A vector<bool> hands out proxy objects in place of bool references, so a swap that binds plain
  // references to the elements would not fit it.
  std::vector<bool> bits = {true, false, false};
  ExtensionMethodsList::Swap(&bits, 0, 2);
  EXPECT_EQ(bits, (std::vector<bool>{false, false, true}));
}

struct RejectedSwapCase {
  int first;
  int second;
  std::string message;
};

TEST(ExtensionMethodsListTest, SwapRejectsIndicesOutsideTheList) {
  const std::string prefix = "Can't swap indexes, the list is out of range : ";
  // The message gives the index at fault and then the count, with the same sign for negative
  // indices. When -1 and 5 are both outside, 5 is the one named.
  const RejectedSwapCase cases[] = {
      {5, 0, prefix + "5 > 5"},   {0, 7, prefix + "7 > 5"},
      {-1, 3, prefix + "-1 > 5"}, {3, -2, prefix + "-2 > 5"},
      {-1, 5, prefix + "5 > 5"},  {INT_MIN, 0, prefix + "-2147483648 > 5"},
  };
  for (const RejectedSwapCase& c : cases) {
    SCOPED_TRACE(c.message);
    engine::LogCapture capture;
    List list = kFive;
    ExtensionMethodsList::Swap(&list, c.first, c.second);
    ExpectRejected(capture, kFive, list, c.message);
  }
}

TEST(ExtensionMethodsListTest, SwapOnAnEmptyListIsOutOfRange) {
  engine::LogCapture capture;
  List list;
  // Index 0 is not below a count of 0, so even a swap of a place with itself is refused here.
  ExtensionMethodsList::Swap(&list, 0, 0);
  ExpectRejected(capture, {}, list, "Can't swap indexes, the list is out of range : 0 > 0");
}

// Each block starts at its first index and ends before its second: 0 and 2 stand for places 0 and
// 1, in kSix "a" and "b".
struct SwapRangeCase {
  int baseFirst;
  int baseSecond;
  int destFirst;
  int destSecond;
  List expected;
};

TEST(ExtensionMethodsListTest, SwapRangeExchangesTwoBlocks) {
  // Naming the later block first gives the same result. In {0, 1, 3, 5} the single "a" trades
  // places with "d" and "e", so "b" and "c" move from places 1 and 2 to places 2 and 3. Blocks may
  // touch, as in {0, 2, 2, 4}, and two empty blocks change nothing.
  const SwapRangeCase cases[] = {
      {0, 2, 3, 5, {"d", "e", "c", "a", "b", "f"}},
      {3, 5, 0, 2, {"d", "e", "c", "a", "b", "f"}},
      // Blocks of different lengths shift what lies between them.
      {0, 1, 3, 5, {"d", "e", "b", "c", "a", "f"}},
      {3, 5, 0, 1, {"d", "e", "b", "c", "a", "f"}},
      {0, 2, 2, 4, {"c", "d", "a", "b", "e", "f"}},
      // An empty block turns the exchange into a move.
      {0, 0, 2, 4, {"c", "d", "a", "b", "e", "f"}},
      {1, 1, 4, 4, kSix},
  };
  for (const SwapRangeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.baseFirst) + ", " + std::to_string(c.baseSecond) + ", " +
                 std::to_string(c.destFirst) + ", " + std::to_string(c.destSecond));
    engine::LogCapture capture;
    List list = kSix;
    ExtensionMethodsList::SwapRange(&list, c.baseFirst, c.baseSecond, c.destFirst, c.destSecond);
    EXPECT_EQ(list, c.expected);
    EXPECT_TRUE(capture.Lines().empty());
  }
}

struct RejectedSwapRangeCase {
  int baseFirst;
  int baseSecond;
  int destFirst;
  int destSecond;
  std::string message;
};

TEST(ExtensionMethodsListTest, SwapRangeRejectsBadBlocks) {
  const std::string prefix = "Can't swap index range, the list is out of range : ";
  const std::string reversed = "Can't swap index range, a range ends before it starts";
  // With six elements an end of 6 is refused, so {0, 2, 3, 6} cannot reach "f". When several
  // indices are outside, one is named: 9 and not 7, or 6 and not -1.
  const RejectedSwapRangeCase cases[] = {
      // Every index, the exclusive ends included, must be below the count.
      {0, 2, 3, 6, prefix + "6 > 6"},   {9, 2, 3, 7, prefix + "9 > 6"},
      {-1, 2, 3, 5, prefix + "-1 > 6"}, {0, 2, -3, -1, prefix + "-3 > 6"},
      {-1, 2, 3, 6, prefix + "6 > 6"},  {2, 0, 3, 5, reversed},
      {0, 2, 5, 3, reversed},
  };
  for (const RejectedSwapRangeCase& c : cases) {
    SCOPED_TRACE(c.message);
    engine::LogCapture capture;
    List list = kSix;
    ExtensionMethodsList::SwapRange(&list, c.baseFirst, c.baseSecond, c.destFirst, c.destSecond);
    ExpectRejected(capture, kSix, list, c.message);
  }
}

struct ShiftCase {
  int offset;
  List expected;
};

TEST(ExtensionMethodsListTest, ShiftRotatesByTheOffset) {
  // A positive offset moves elements towards the end, and those pushed out come back at the front:
  // with 1, "d" comes first. On four elements 3 gives the same as -1, and -3 the same as 1.
  const ShiftCase cases[] = {
      {1, {"d", "a", "b", "c"}}, {-1, {"b", "c", "d", "a"}}, {2, {"c", "d", "a", "b"}},
      {3, {"b", "c", "d", "a"}}, {-3, {"d", "a", "b", "c"}}, {0, {"a", "b", "c", "d"}},
  };
  for (const ShiftCase& c : cases) {
    SCOPED_TRACE(c.offset);
    engine::LogCapture capture;
    List list = {"a", "b", "c", "d"};
    ExtensionMethodsList::Shift(&list, c.offset);
    EXPECT_EQ(list, c.expected);
    EXPECT_TRUE(capture.Lines().empty());
  }
}

struct RejectedShiftCase {
  List list;
  int offset;
};

TEST(ExtensionMethodsListTest, ShiftRejectsOffsetsNotSmallerThanTheList) {
  const List four = {"a", "b", "c", "d"};
  // The offset without its sign has to be below the count, so even 0 is refused on an empty list.
  // INT_MIN has no positive counterpart in an int, so a check that simply negates the offset would
  // overflow on it.
  const RejectedShiftCase cases[] = {
      {four, 4}, {four, -4}, {four, 9}, {four, INT_MIN}, {{}, 0}, {{}, 1}, {{"a"}, 1},
  };
  for (const RejectedShiftCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.list.size()) + " elements, offset " + std::to_string(c.offset));
    engine::LogCapture capture;
    // The copy is shifted, so the list in the table remains to compare with.
    List list = c.list;
    ExtensionMethodsList::Shift(&list, c.offset);
    ExpectRejected(capture, c.list, list, "Can't shift, the list does not have enough elements");
  }
}

// Seeded runs replay only if Shuffle takes exactly one draw per element, over the whole list.
TEST(ExtensionMethodsListTest, ShuffleSwapsEachPlaceWithADrawOverTheWholeList) {
  const int count = static_cast<int>(kSix.size());
  engine::Random::InitState(1234);
  List expected = kSix;
  // Works out the expected order by hand: place i trades with a place drawn from 0 to 5, which may
  // be i itself.
  for (int i = 0; i < count; ++i) {
    std::swap(expected[i], expected[engine::Random::Range(0, count)]);
  }
  // The state shows how many numbers were drawn, which the order of the list alone would not.
  const engine::RandomState after = engine::Random::State();

  engine::Random::InitState(1234);
  List list = kSix;
  ExtensionMethodsList::Shuffle(&list);
  EXPECT_EQ(list, expected);
  EXPECT_EQ(engine::Random::State(), after);
}

TEST(ExtensionMethodsListTest, ShuffleOfShortListsDrawsOncePerElement) {
  const List lists[] = {{}, {"a"}};
  for (const List& original : lists) {
    SCOPED_TRACE(original.size());
    engine::Random::InitState(99);
    // Draws nothing for the empty list and one number for the single element, which can only trade
    // places with itself.
    for (size_t i = 0; i < original.size(); ++i) {
      engine::Random::NextUInt();
    }
    const engine::RandomState after = engine::Random::State();

    engine::Random::InitState(99);
    engine::LogCapture capture;
    List list = original;
    ExtensionMethodsList::Shuffle(&list);
    EXPECT_EQ(list, original);
    EXPECT_EQ(engine::Random::State(), after);
    // An empty list is no error for Shuffle, although Swap and Shift refuse one.
    EXPECT_TRUE(capture.Lines().empty());
  }
}

}  // namespace
