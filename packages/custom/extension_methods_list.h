#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/log/log.h"
#include "platform/math/random.h"

namespace CustomPackages {

// In-place operations on a list of any element type. A null list (nullptr) or an index that is
// not a position of the list writes one error line and leaves the list as it was.
class ExtensionMethodsList {
 public:
  template <typename T>
  static void Swap(std::vector<T>* items, int firstIndex, int secondIndex) {
    if (items == nullptr) {
      engine::Log::Error("Can't swap indexes, the list is null");
      return;
    }
    if (!IndicesInRange("Can't swap indexes, the list is out of range : ",
                        {firstIndex, secondIndex}, std::ssize(*items))) {
      return;
    }
    // Copies rather than std::swap so that proxy elements (std::vector<bool>) work too.
    std::vector<T>& list = *items;
    T first = list[firstIndex];
    list[firstIndex] = list[secondIndex];
    list[secondIndex] = first;
  }

  // Exchanges the blocks [baseFirstIndex, baseSecondIndex) and [destFirstIndex,
  // destSecondIndex). Blocks of different lengths move the elements between them; overlapping
  // blocks give no meaningful order.
  template <typename T>
  static void SwapRange(std::vector<T>* items, int baseFirstIndex, int baseSecondIndex,
                        int destFirstIndex, int destSecondIndex) {
    if (items == nullptr) {
      engine::Log::Error("Can't swap index range, the list is null");
      return;
    }
    if (!IndicesInRange("Can't swap index range, the list is out of range : ",
                        {baseFirstIndex, baseSecondIndex, destFirstIndex, destSecondIndex},
                        std::ssize(*items))) {
      return;
    }
    if (baseSecondIndex < baseFirstIndex || destSecondIndex < destFirstIndex) {
      engine::Log::Error("Can't swap index range, a range ends before it starts");
      return;
    }
    std::vector<T>& list = *items;
    const std::vector<T> base(list.begin() + baseFirstIndex, list.begin() + baseSecondIndex);
    const std::vector<T> dest(list.begin() + destFirstIndex, list.begin() + destSecondIndex);
    // The later block goes first so that the earlier block's indices still hold afterwards.
    if (destFirstIndex < baseFirstIndex) {
      ReplaceBlock(list, baseFirstIndex, baseSecondIndex, dest);
      ReplaceBlock(list, destFirstIndex, destSecondIndex, base);
    } else {
      ReplaceBlock(list, destFirstIndex, destSecondIndex, base);
      ReplaceBlock(list, baseFirstIndex, baseSecondIndex, dest);
    }
  }

  // Every step draws over the whole list, one draw per element from the shared generator; seeded
  // runs depend on that exact sequence, so this is deliberately not Fisher-Yates.
  template <typename T>
  static void Shuffle(std::vector<T>* items) {
    if (items == nullptr) {
      engine::Log::Error("Can't shuffle, the list is null");
      return;
    }
    const int count = static_cast<int>(items->size());
    for (int i = 0; i < count; ++i) {
      Swap(items, i, engine::Random::Range(0, count));
    }
  }

  // A positive offset rotates towards higher indices, a negative one towards lower indices.
  template <typename T>
  static void Shift(std::vector<T>* items, int offset) {
    if (items == nullptr) {
      engine::Log::Error("Can't shift, the list is null");
      return;
    }
    std::vector<T>& list = *items;
    // Widened first: the magnitude of the most negative int does not fit an int.
    const std::int64_t places = std::abs(std::int64_t{offset});
    if (places >= std::ssize(list)) {
      engine::Log::Error("Can't shift, the list does not have enough elements");
      return;
    }
    if (offset > 0) {
      std::rotate(list.begin(), list.end() - places, list.end());
    } else {
      std::rotate(list.begin(), list.begin() + places, list.end());
    }
  }

 private:
  // Logs message, the offending index, " > " and the count unless every index is a position of
  // the list. An index past the end is named first; otherwise the most negative one.
  static bool IndicesInRange(std::string_view message, std::initializer_list<int> indices,
                             std::ptrdiff_t count);

  template <typename T>
  static void ReplaceBlock(std::vector<T>& items, int firstIndex, int secondIndex,
                           const std::vector<T>& block) {
    items.erase(items.begin() + firstIndex, items.begin() + secondIndex);
    items.insert(items.begin() + firstIndex, block.begin(), block.end());
  }
};

}  // namespace CustomPackages
