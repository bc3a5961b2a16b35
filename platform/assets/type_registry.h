#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/assets/asset.h"
#include "platform/core/component.h"
#include "platform/core/new_component.h"

namespace engine {

// Every component and asset type that data files, Instantiate and validation can name.
class TypeRegistry {
 public:
  static TypeRegistry& Global();

  template <class T>
  void AddComponent(const std::string& name) {
    Add(
        name, typeid(T), [] { return std::unique_ptr<Object>(NewComponent<T>()); }, false);
  }
  template <class T>
  void AddAsset(const std::string& name) {
    Add(
        name, typeid(T), [] { return std::unique_ptr<Object>(std::make_unique<T>()); }, true);
  }

  bool HasComponent(const std::string& name) const;
  bool HasAsset(const std::string& name) const;
  // Null when the name is not a registered type of that kind.
  std::unique_ptr<Component> CreateComponent(const std::string& name) const;
  std::unique_ptr<Asset> CreateAsset(const std::string& name) const;
  std::unique_ptr<Component> CreateComponentLike(const Component& original) const;
  // The registered name, or the bare class name for types nobody registered.
  std::string NameOf(const std::type_info& type) const;

 private:
  struct Entry {
    std::function<std::unique_ptr<Object>()> make;
    bool isAsset;
  };
  void Add(const std::string& name, const std::type_info& type,
           std::function<std::unique_ptr<Object>()> make, bool isAsset);

  std::unordered_map<std::string, Entry> m_ByName;
  std::unordered_map<std::type_index, std::string> m_Names;
  // Copies are made by the thousand: keyed by type_info address (one program, so one per
  // type), without hashing and comparing names.
  std::unordered_map<const std::type_info*, const Entry*> m_ByTypeAddress;
};

template <class T>
std::string TypeName() {
  return TypeRegistry::Global().NameOf(typeid(T));
}

}  // namespace engine
