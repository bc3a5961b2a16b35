#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/field_visitor.h"
#include "platform/core/scene.h"

namespace engine {

// Builds game objects from JSON trees in two passes: first every object and component
// (so that "#path" references can point anywhere in the file), then every field.
//
// A tree node: {"name", "active", "layer", "position", "rotation" (Euler degrees),
// "scale", "components": [{"type": T, fields...}], "children": [nodes]}, or
// {"template": "path.json", ...} for a copy of a template whose listed components
// override the fields of the copy's components of the same type.
// "#A/B" names object B under A: for a template A is below its root ("#" is the root);
// for a scene A is a top-level object.
class ObjectTreeBuilder {
 public:
  enum class Roots { Template, Scene };
  // No hierarchy of ours comes near it; past it, the pointers of a deep file alone grow with
  // the square of its depth and the building recursion runs out of stack.
  static constexpr int kMostDepth = 64;
  ObjectTreeBuilder(Scene& target, std::string file, Roots roots);

  // `depth` counts the levels of children above `node` in its file.
  GameObject* Create(const nlohmann::json& node, const std::string& pointer,
                     Transform* parent = nullptr, int depth = 0);
  void ReadFields();

 private:
  struct PendingFields {
    Component* component;
    const nlohmann::json* json;
    std::string pointer;
  };
  void CreateComponents(GameObject& object, const nlohmann::json& node, const std::string& pointer,
                        bool overrides);
  Object* ResolveLocal(const std::string& path) const;
  [[noreturn]] void Fail(const std::string& pointer, const std::string& problem) const;

  Scene& m_Target;
  std::string m_File;
  Roots m_Roots;
  std::vector<GameObject*> m_Tops;
  std::vector<PendingFields> m_Pending;
};

}  // namespace engine
