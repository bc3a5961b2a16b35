#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

// Removes from `list`, which `before` keeps in order, every item of `gone` (in the same
// order) that it holds; what stays keeps its order. Each item is found by binary search and
// the rest moves up once, exactly as std::erase_if would move it, so a few removals from a
// long list neither visit nor destroy anything else, and what goes is destroyed in the same
// order. `before(element, item)` orders an element of the list before an item; `same` says
// whether the element is the item.
template <class T, class Item, class Before, class Same>
void EraseSorted(std::vector<T>& list, const std::vector<Item>& gone, Before before, Same same) {
  auto read = list.begin();
  auto write = list.begin();
  bool erasing = false;
  for (const Item& item : gone) {
    auto at = std::lower_bound(read, list.end(), item, before);
    if (at == list.end() || !same(*at, item))
      continue;
    write = erasing ? std::move(read, at, write) : at;
    erasing = true;
    read = std::next(at);
  }
  if (erasing)
    list.erase(std::move(read, list.end(), write), list.end());
}

}  // namespace engine
