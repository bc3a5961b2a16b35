#include "packages/custom/extension_methods_list.h"

#include <string>

namespace CustomPackages {

bool ExtensionMethodsList::IndicesInRange(std::string_view _Message,
                                          std::initializer_list<int> _Indices,
                                          std::ptrdiff_t _Count) {
  const auto [lowest, highest] = std::minmax(_Indices);
  if (lowest >= 0 && highest < _Count) {
    return true;
  }
  const int offending = highest >= _Count ? highest : lowest;
  engine::Log::Error(std::string(_Message) + std::to_string(offending) + " > " +
                     std::to_string(_Count));
  return false;
}

}  // namespace CustomPackages
