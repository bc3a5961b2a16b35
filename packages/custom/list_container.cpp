/*
 * Converts an optional string list to display text and to and from JSON.
 */
#include "packages/custom/list_container.h"

#include <nlohmann/json.hpp>

namespace CustomPackages {

std::string ListContainer::ToString() const {
  if (!dataList || dataList->empty()) {
    return "[]";
  }
  std::string text = "[";
  for (const std::string& item : *dataList) {
    text += item + ", ";
  }
  // Drops the last ", ". The early return for an empty list guarantees there is one to drop.
  text.resize(text.size() - 2);
  return text + "]";
}

void to_json(nlohmann::json& json, const ListContainer& container) {
  json = nlohmann::json::object();
  // An empty list is written as [] and not null, so it stays distinct from an absent one when read
  // back.
  json["dataList"] = container.dataList ? nlohmann::json(*container.dataList) : nullptr;
}

void from_json(const nlohmann::json& json, ListContainer& container) {
  const auto member = json.find("dataList");
  if (member == json.end() || member->is_null()) {
    container.dataList.reset();
  } else {
    container.dataList = member->get<std::vector<std::string>>();
  }
}

}  // namespace CustomPackages
