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
  text.resize(text.size() - 2);
  return text + "]";
}

void to_json(nlohmann::json& _Json, const ListContainer& _Container) {
  _Json = nlohmann::json::object();
  _Json["dataList"] = _Container.dataList ? nlohmann::json(*_Container.dataList) : nullptr;
}

void from_json(const nlohmann::json& _Json, ListContainer& _Container) {
  const auto member = _Json.find("dataList");
  if (member == _Json.end() || member->is_null()) {
    _Container.dataList.reset();
  } else {
    _Container.dataList = member->get<std::vector<std::string>>();
  }
}

}  // namespace CustomPackages
