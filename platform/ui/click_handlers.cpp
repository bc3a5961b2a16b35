/*
 * Finds an operation by name in one shared list and calls it on a component of the target. Invoke
 * and Has both go through Find, so they agree on what matches.
 */
#include "platform/ui/click_handlers.h"

#include <algorithm>

namespace engine {

bool ClickHandlers::Invoke(const GameObject& target, std::string_view method) {
  Component* component = nullptr;
  const Entry* entry = Find(target, method, &component);
  if (!entry)
    return false;
  entry->call(*component);
  return true;
}

bool ClickHandlers::Has(const GameObject& target, std::string_view method) {
  Component* component = nullptr;
  return Find(target, method, &component) != nullptr;
}

void ClickHandlers::Add(Entry entry) {
  std::vector<Entry>& entries = Entries();
  auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& existing) {
    return existing.method == entry.method && existing.type == entry.type;
  });
  if (same != entries.end())
    *same = std::move(entry);
  else
    entries.push_back(std::move(entry));
}

const ClickHandlers::Entry* ClickHandlers::Find(const GameObject& target, std::string_view method,
                                                Component** component) {
  // Entries are tried in the order they were registered. When two components of the target offer
  // the same name, the type registered first gets the call.
  for (const Entry& entry : Entries()) {
    if (entry.method != method)
      continue;
    if (Component* found = entry.find(target)) {
      *component = found;
      return &entry;
    }
  }
  return nullptr;
}

std::vector<ClickHandlers::Entry>& ClickHandlers::Entries() {
  // Built on first use, so Add may run during static initialization of another source.
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace engine
