/*
 * Builds game objects from parsed JSON in two passes. Create walks a node tree depth first: it
 * makes or copies each object, applies its name, layer and transform at once, and queues its
 * components' JSON. ReadFields then fills the queued components, once the objects that a "#path"
 * may name exist. The queue holds pointers into the caller's JSON, so that document must stay
 * alive and unchanged until ReadFields is done. Problems found here are thrown as a DataError
 * carrying the file and a pointer to the place.
 */
#include "platform/assets/object_tree_builder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_database.h"
#include "platform/core/instantiate.h"
#include "platform/physics/layers.h"

namespace engine {
namespace {

// The closed list of keys a node may have. A misspelt key fails the build instead of being
// ignored, so a new node member has to be added here as well as read in Create.
const std::vector<std::string> kNodeMembers{"name",       "active",   "layer",
                                            "position",   "rotation", "scale",
                                            "components", "children", "template"};

}  // namespace

ObjectTreeBuilder::ObjectTreeBuilder(Scene& target, std::string file, Roots roots)
    : m_Target(target), m_File(std::move(file)), m_Roots(roots) {}

void ObjectTreeBuilder::Fail(const std::string& pointer, const std::string& problem) const {
  throw DataError(m_File, pointer, problem);
}

GameObject* ObjectTreeBuilder::Create(const nlohmann::json& node, const std::string& pointer,
                                      Transform* parent, int depth) {
  if (!node.is_object())
    Fail(pointer, "expected an object node");
  // Depth starts at 0 for the outermost node, so a node at depth 64 still passes and one at 65
  // fails.
  if (depth > kMostDepth)
    Fail(pointer,
         "expected children nested at most " + std::to_string(kMostDepth) + " levels deep");
  for (const auto& [key, value] : node.items()) {
    if (std::find(kNodeMembers.begin(), kNodeMembers.end(), key) == kNodeMembers.end())
      Fail(pointer + "/" + key, "unknown field \"" + key + "\"");
  }
  // Null means the key is absent. A key that is present with a JSON null still gives a pointer,
  // and its reader has to deal with the value.
  auto member = [&](const char* key) -> const nlohmann::json* {
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
  };

  GameObject* object = nullptr;
  if (const nlohmann::json* templatePath = member("template")) {
    if (!templatePath->is_string())
      Fail(pointer + "/template", "expected a template path");
    GameObject* original = AssetDatabase::Load<GameObject>(templatePath->get<std::string>());
    CopyContext copies;
    // The copy is made first, so that the members read below overwrite what the template gave it.
    object = CopyHierarchy(*original, m_Target, parent, copies);
  } else {
    object = m_Target.CreateGameObject("GameObject", parent);
  }
  // Only parentless objects are recorded. They are the starting points from which ResolveLocal
  // follows a "#path", in the order of their creation.
  if (!parent)
    m_Tops.push_back(object);

  ReadContext context;
  context.file = m_File;
  // Returns false and leaves `value` alone when the key is absent, so a setter runs only for
  // members the file lists. On a template copy this keeps the template's own name, position and so
  // on from being replaced by defaults.
  auto read = [&](const char* key, auto& value) {
    const nlohmann::json* json = member(key);
    if (!json)
      return false;
    context.base = pointer + "/" + key;
    FieldTraits<std::decay_t<decltype(value)>>::Read(*json, value, context);
    return true;
  };
  std::string name;
  if (read("name", name))
    object->SetName(name);
  bool active = true;
  if (read("active", active))
    object->SetActive(active);
  std::string layer;
  if (read("layer", layer)) {
    int index = Layers::NameToLayer(layer);
    if (index < 0)
      Fail(pointer + "/layer", "unknown layer \"" + layer + "\"");
    object->SetLayer(index);
  }
  Vector3 position;
  if (read("position", position))
    object->transform()->SetLocalPosition(position);
  Quaternion rotation;
  if (read("rotation", rotation))
    object->transform()->SetLocalRotation(rotation);
  Vector3 scale;
  if (read("scale", scale))
    object->transform()->SetLocalScale(scale);

  // Queued before the children are built, so ReadFields fills a parent's components ahead of those
  // of its children.
  CreateComponents(*object, node, pointer, member("template") != nullptr);
  if (const nlohmann::json* children = member("children")) {
    if (!children->is_array())
      Fail(pointer + "/children", "expected an array of nodes");
    // Under a template node these children are added beside the ones that came with the copy; they
    // are not matched to them by name. The second child of a node at "/a" gets the pointer
    // "/a/children/1".
    for (size_t i = 0; i < children->size(); ++i)
      Create((*children)[i], pointer + "/children/" + std::to_string(i), object->transform(),
             depth + 1);
  }
  return object;
}

void ObjectTreeBuilder::CreateComponents(GameObject& object, const nlohmann::json& node,
                                         const std::string& pointer, bool overrides) {
  auto components = node.find("components");
  if (components == node.end())
    return;
  if (!components->is_array())
    Fail(pointer + "/components", "expected an array of components");
  for (size_t i = 0; i < components->size(); ++i) {
    const nlohmann::json& entry = (*components)[i];
    std::string at = pointer + "/components/" + std::to_string(i);
    // An entry that is not an object takes end() as well, so it fails below with the same message
    // as one without a type.
    auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (type == entry.end() || !type->is_string())
      Fail(at, "expected a component object with a \"type\"");
    const std::string typeName = type->get<std::string>();
    if (!TypeRegistry::Global().HasComponent(typeName))
      Fail(at + "/type", "unknown component type \"" + typeName + "\"");
    Component* component = nullptr;
    // On a template copy an entry goes to the component of its type that is already there, the
    // last one if there are several, and a new one is attached only if none exists. Two entries of
    // one type therefore share a component here, while on a plain node each gets its own.
    if (overrides) {
      for (const auto& existing : object.components()) {
        if (existing->TypeName() == typeName)
          component = existing.get();
      }
    }
    if (!component)
      component = object.Attach(TypeRegistry::Global().CreateComponent(typeName));
    m_Pending.push_back({component, &entry, at});
  }
}

// Takes the path without its '#'. In a scene "A/B" splits into the top-level name "A" and the rest
// "B"; in a template the whole "A/B" is looked up from the first top object. Null when nothing
// matches.
Object* ObjectTreeBuilder::ResolveLocal(const std::string& path) const {
  if (m_Tops.empty())
    return nullptr;
  if (m_Roots == Roots::Template) {
    Transform* found = m_Tops.front()->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
  }
  size_t slash = path.find('/');
  std::string top = path.substr(0, slash);
  // Top-level objects may share a name, so the search goes on to the next one when the rest of the
  // path is not found under the first.
  for (GameObject* object : m_Tops) {
    if (object->name() != top)
      continue;
    Transform* found = slash == std::string::npos
                           ? object->transform()
                           : object->transform()->Find(path.substr(slash + 1));
    if (found)
      return found->gameObject();
  }
  return nullptr;
}

void ObjectTreeBuilder::ReadFields() {
  ReadContext context;
  context.file = m_File;
  context.resolve = [this](const std::string& reference) -> Object* {
    // The empty check must come first, because front() on an empty string is undefined. A
    // reference without '#' is an asset path, and one the database does not know resolves to null.
    if (!reference.empty() && reference.front() == '#')
      return ResolveLocal(reference.substr(1));
    return AssetDatabase::Exists(reference) ? AssetDatabase::Load(reference) : nullptr;
  };
  for (const PendingFields& pending : m_Pending) {
    context.base = pending.pointer;
    // The engine:: prefix is needed: inside this member function the plain name would find the
    // member ReadFields and not the free function.
    engine::ReadFields(*pending.json, [&](FieldVisitor& v) { pending.component->Visit(v); },
                       context, {"type"});
    // Runs right after this component's own fields are read, when components later in the queue
    // may still be unread.
    if (std::optional<Component::FieldProblem> problem = pending.component->CheckReadFields()) {
      context.Push(problem->field);
      context.Fail(problem->problem);
    }
  }
  // A later call does not read these components again. m_Tops stays, so trees created afterwards
  // can still name the earlier objects.
  m_Pending.clear();
}

}  // namespace engine
