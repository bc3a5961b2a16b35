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
  static void Swap(std::vector<T>* _List, int _FirstIndex, int _SecondIndex) {
    if (_List == nullptr) {
      engine::Log::Error("Can't swap indexes, the list is null");
      return;
    }
    if (!IndicesInRange("Can't swap indexes, the list is out of range : ",
                        {_FirstIndex, _SecondIndex}, std::ssize(*_List))) {
      return;
    }
    // Copies rather than std::swap so that proxy elements (std::vector<bool>) work too.
    std::vector<T>& list = *_List;
    T first = list[_FirstIndex];
    list[_FirstIndex] = list[_SecondIndex];
    list[_SecondIndex] = first;
  }

  // Exchanges the blocks [_BaseFirstIndex, _BaseSecondIndex) and [_DestFirstIndex,
  // _DestSecondIndex). Blocks of different lengths move the elements between them; overlapping
  // blocks give no meaningful order.
  template <typename T>
  static void SwapRange(std::vector<T>* _List, int _BaseFirstIndex, int _BaseSecondIndex,
                        int _DestFirstIndex, int _DestSecondIndex) {
    if (_List == nullptr) {
      engine::Log::Error("Can't swap index range, the list is null");
      return;
    }
    if (!IndicesInRange("Can't swap index range, the list is out of range : ",
                        {_BaseFirstIndex, _BaseSecondIndex, _DestFirstIndex, _DestSecondIndex},
                        std::ssize(*_List))) {
      return;
    }
    if (_BaseSecondIndex < _BaseFirstIndex || _DestSecondIndex < _DestFirstIndex) {
      engine::Log::Error("Can't swap index range, a range ends before it starts");
      return;
    }
    std::vector<T>& list = *_List;
    const std::vector<T> base(list.begin() + _BaseFirstIndex, list.begin() + _BaseSecondIndex);
    const std::vector<T> dest(list.begin() + _DestFirstIndex, list.begin() + _DestSecondIndex);
    // The later block goes first so that the earlier block's indices still hold afterwards.
    if (_DestFirstIndex < _BaseFirstIndex) {
      ReplaceBlock(list, _BaseFirstIndex, _BaseSecondIndex, dest);
      ReplaceBlock(list, _DestFirstIndex, _DestSecondIndex, base);
    } else {
      ReplaceBlock(list, _DestFirstIndex, _DestSecondIndex, base);
      ReplaceBlock(list, _BaseFirstIndex, _BaseSecondIndex, dest);
    }
  }

  // Every step draws over the whole list, one draw per element from the shared generator; seeded
  // runs depend on that exact sequence, so this is deliberately not Fisher-Yates.
  template <typename T>
  static void Shuffle(std::vector<T>* _List) {
    if (_List == nullptr) {
      engine::Log::Error("Can't shuffle, the list is null");
      return;
    }
    const int count = static_cast<int>(_List->size());
    for (int i = 0; i < count; ++i) {
      Swap(_List, i, engine::Random::Range(0, count));
    }
  }

  // A positive offset rotates towards higher indices, a negative one towards lower indices.
  template <typename T>
  static void Shift(std::vector<T>* _List, int _Offset) {
    if (_List == nullptr) {
      engine::Log::Error("Can't shift, the list is null");
      return;
    }
    std::vector<T>& list = *_List;
    // Widened first: the magnitude of the most negative int does not fit an int.
    const std::int64_t places = std::abs(std::int64_t{_Offset});
    if (places >= std::ssize(list)) {
      engine::Log::Error("Can't shift, the list does not have enough elements");
      return;
    }
    if (_Offset > 0) {
      std::rotate(list.begin(), list.end() - places, list.end());
    } else {
      std::rotate(list.begin(), list.begin() + places, list.end());
    }
  }

 private:
  // Logs _Message, the offending index, " > " and the count unless every index is a position of
  // the list. An index past the end is named first; otherwise the most negative one.
  static bool IndicesInRange(std::string_view _Message, std::initializer_list<int> _Indices,
                             std::ptrdiff_t _Count);

  template <typename T>
  static void ReplaceBlock(std::vector<T>& _List, int _FirstIndex, int _SecondIndex,
                           const std::vector<T>& _Block) {
    _List.erase(_List.begin() + _FirstIndex, _List.begin() + _SecondIndex);
    _List.insert(_List.begin() + _FirstIndex, _Block.begin(), _Block.end());
  }
};

}  // namespace CustomPackages
