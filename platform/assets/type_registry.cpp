/*
 * Maps registered names and C++ types to factories for components and assets. Add fills three maps
 * together: by name for data files, by type for finding a name, and by type_info address for quick
 * copies. The isAsset flag of an entry decides which casts are valid, so each creator checks it
 * before it calls the factory.
 */
#include "platform/assets/type_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

namespace engine {

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(const std::string& name, const std::type_info& type,
                       std::function<std::unique_ptr<Object>()> make, bool isAsset) {
  // Registering the same type under the same name again does nothing. A second name for a type, or
  // a second type for a name, throws before any map is changed.
  auto known = m_Names.find(type);
  if (known != m_Names.end()) {
    if (known->second == name)
      return;
    throw std::logic_error("type registered twice: " + known->second + " and " + name);
  }
  if (m_ByName.count(name))
    throw std::logic_error("type name registered twice: " + name);
  // References to unordered_map elements survive rehashing, so the address of this entry can be
  // kept in m_ByTypeAddress while more types are added.
  const Entry& entry = m_ByName.emplace(name, Entry{std::move(make), isAsset}).first->second;
  m_Names.emplace(type, name);
  m_ByTypeAddress.emplace(&type, &entry);
}

bool TypeRegistry::HasComponent(const std::string& name) const {
  auto it = m_ByName.find(name);
  return it != m_ByName.end() && !it->second.isAsset;
}

bool TypeRegistry::HasAsset(const std::string& name) const {
  auto it = m_ByName.find(name);
  return it != m_ByName.end() && it->second.isAsset;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(const std::string& name) const {
  if (!HasComponent(name))
    return nullptr;
  // The downcast from Object is valid because HasComponent has ruled out assets, and AddComponent
  // registers only component factories.
  return std::unique_ptr<Component>(static_cast<Component*>(m_ByName.at(name).make().release()));
}

std::unique_ptr<Asset> TypeRegistry::CreateAsset(const std::string& name) const {
  if (!HasAsset(name))
    return nullptr;
  return std::unique_ptr<Asset>(static_cast<Asset*>(m_ByName.at(name).make().release()));
}

std::unique_ptr<Component> TypeRegistry::CreateComponentLike(const Component& original) const {
  // typeid looks at the object's dynamic type, so a subclass needs a registration of its own; that
  // of its base class is not found.
  auto it = m_ByTypeAddress.find(&typeid(original));
  if (it == m_ByTypeAddress.end())
    throw std::logic_error("cannot copy a component of unregistered type " +
                           NameOf(typeid(original)));
  if (it->second->isAsset)
    return nullptr;
  return std::unique_ptr<Component>(static_cast<Component*>(it->second->make().release()));
}

std::string TypeRegistry::NameOf(const std::type_info& type) const {
  auto it = m_Names.find(type);
  if (it != m_Names.end())
    return it->second;
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates its result with malloc, so it goes back through free, which also
  // accepts the null of a failed call.
  std::free(demangled);
  // Keeps what follows the last "::", so "engine::Foo" becomes "Foo".
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
