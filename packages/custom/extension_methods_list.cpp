/*
 * Checks a group of indices against a list's size by testing just their lowest and highest values.
 */
#include "packages/custom/extension_methods_list.h"

#include <string>

namespace CustomPackages {

bool ExtensionMethodsList::IndicesInRange(std::string_view message,
                                          std::initializer_list<int> indices,
                                          std::ptrdiff_t count) {
  const auto [lowest, highest] = std::minmax(indices);
  if (lowest >= 0 && highest < count) {
    return true;
  }
  // With a count of 3, {1, 5} reports 5 and {-2, 1} reports -2.
  const int offending = highest >= count ? highest : lowest;
  engine::Log::Error(std::string(message) + std::to_string(offending) + " > " +
                     std::to_string(count));
  return false;
}

}  // namespace CustomPackages
