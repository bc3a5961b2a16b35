#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace CustomPackages {

// A serialisable list of strings that may be absent altogether.
struct ListContainer {
  std::optional<std::vector<std::string>> dataList;

  // "[a, b, c]"; an absent or empty list gives "[]".
  std::string ToString() const;
};

// An absent list is written as null; null or a missing member reads back as absent.
void to_json(nlohmann::json& json, const ListContainer& container);
void from_json(const nlohmann::json& json, ListContainer& container);

}  // namespace CustomPackages
