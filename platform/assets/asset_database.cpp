/*
 * Turns JSON files under the data folder into assets, template objects and scene contents. Load
 * normalises the path and returns the object already stored under it, or else reads the file and
 * chooses by its "type" how to build it. Assets and templates enter the same path table before
 * their fields are read, so references that lead back to them find them there. The state lives in
 * one static Store, which SetRoot empties; asset pointers handed out earlier are invalid after
 * that.
 */
#include "platform/assets/asset_database.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/assets/data_file.h"
#include "platform/assets/object_tree_builder.h"
#include "platform/physics/layers.h"

namespace engine {
namespace {

struct Store {
  std::filesystem::path root = "data";
  // Keyed by normalised path. These pointers do not own: assets belong to the list below,
  // templates to the templates scene.
  std::unordered_map<std::string, Object*> loaded;
  std::vector<std::unique_ptr<Asset>> assets;
  std::unique_ptr<Scene> templates = std::make_unique<Scene>("Templates", -1, false);
};

Store& Current() {
  static Store store;
  return store;
}

std::string Normalised(const std::string& path) {
  // Works on the text alone, so the file need not exist. "a/../b.json" and "b.json" end up as one
  // key and are loaded once.
  std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
  std::string text = normal.generic_string();
  // Any ".." still in front after normalising climbs out of the root: "a/../../b.json" becomes
  // "../b.json" and is refused.
  if (normal.is_absolute() || text.starts_with("..") || text.empty())
    throw DataError(path, "", "expected a path inside the data folder");
  return text;
}

std::string TypeOf(const nlohmann::json& json, const std::string& path) {
  // A file that is not a JSON object yields end() here and so gets the same error as one with no
  // type.
  auto type = json.is_object() ? json.find("type") : json.end();
  if (type == json.end() || !type->is_string())
    throw DataError(path, "/type", "expected a \"type\" naming what the file holds");
  return type->get<std::string>();
}

GameObject* LoadTemplate(const nlohmann::json& json, const std::string& path) {
  Store& store = Current();
  auto root = json.find("root");
  if (root == json.end())
    throw DataError(path, "/root", "expected the template's \"root\" node");
  // Extra keys are refused, so a misspelt one is reported instead of being ignored.
  for (const auto& [key, value] : json.items()) {
    if (key != "type" && key != "root")
      throw DataError(path, "/" + key, "unknown field \"" + key + "\"");
  }
  ObjectTreeBuilder builder(*store.templates, path, ObjectTreeBuilder::Roots::Template);
  GameObject* object = builder.Create(*root, "/root");
  // Known before its fields are read, so that templates may refer to each other.
  store.loaded[path] = object;
  try {
    builder.ReadFields();
  } catch (...) {
    // Otherwise the next Load of this path would return the half-read template instead of trying
    // the file again.
    store.loaded.erase(path);
    throw;
  }
  return object;
}

Asset* LoadAsset(const nlohmann::json& json, const std::string& path, const std::string& type) {
  Store& store = Current();
  std::unique_ptr<Asset> asset = TypeRegistry::Global().CreateAsset(type);
  if (!asset)
    throw DataError(path, "/type", "unknown type \"" + type + "\"");
  // The name is the file name without folder or extension: "resources/Environments/forest.json" is
  // named "forest".
  asset->SetName(std::filesystem::path(path).stem().string());
  asset->SetPath(path);
  Asset* raw = asset.get();
  store.assets.push_back(std::move(asset));
  // Entered before the fields are read, so two assets may refer to each other: the inner Load
  // finds this entry and does not read the file again without end.
  store.loaded[path] = raw;
  ReadContext context;
  context.file = path;
  context.resolve = [](const std::string& reference) -> Object* {
    // A reference starting with "#" or naming no existing file resolves to null here. Any other is
    // loaded on the spot, so Load calls can nest.
    if (reference.starts_with("#") || !AssetDatabase::Exists(reference))
      return nullptr;
    return AssetDatabase::Load(reference);
  };
  try {
    ReadFields(json, [raw](FieldVisitor& v) { raw->Visit(v); }, context, {"type"});
  } catch (...) {
    // As with templates, a failed read must not be served from the table later.
    store.loaded.erase(path);
    throw;
  }
  return raw;
}

// Every .json entry but a folder: a pipe or a device under a data file's name is then
// refused for what it is when it loads, instead of being silently left out.
bool IsListedDataFile(const std::filesystem::directory_entry& entry) {
  // With an error code the check returns false on failure instead of throwing, so an entry that
  // cannot be examined is still listed.
  std::error_code error;
  return entry.path().extension() == ".json" && !entry.is_directory(error);
}

}  // namespace

void AssetDatabase::SetRoot(const std::filesystem::path& dataDir) {
  Store& store = Current();
  // The table goes first, since its pointers lead into the scene and the assets released below.
  store.loaded.clear();
  store.templates = std::make_unique<Scene>("Templates", -1, false);
  store.assets.clear();
  // Set before the layers are read, because Exists and ReadJson resolve their paths against
  // Root().
  store.root = dataDir;
  if (Exists("layers.json")) {
    Layers::Load(ReadJson("layers.json"), "layers.json");
  } else {
    Layers::Reset();
  }
}

const std::filesystem::path& AssetDatabase::Root() {
  return Current().root;
}

Scene& AssetDatabase::Templates() {
  return *Current().templates;
}

// Anything at the path counts: a folder or an unreadable file where a data file should be
// is then loaded and refused for what it is, not reported as missing.
bool AssetDatabase::Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(Root() / path, error);
}

nlohmann::json AssetDatabase::ReadJson(const std::string& path) {
  const DataFileRead file = ReadDataFile(Root() / path, Root());
  if (!file.bytes)
    throw DataError(path, "", file.problem);
  // The parser's own exception becomes a DataError, so a caller sees the same error type for
  // unreadable and malformed files.
  try {
    return nlohmann::json::parse(*file.bytes);
  } catch (const nlohmann::json::parse_error& error) {
    throw DataError(path, "", std::string("malformed JSON: ") + error.what());
  }
}

Object* AssetDatabase::Load(const std::string& path) {
  const std::string key = Normalised(path);
  Store& store = Current();
  if (auto it = store.loaded.find(key); it != store.loaded.end())
    return it->second;
  nlohmann::json json = ReadJson(key);
  const std::string type = TypeOf(json, key);
  // These two type names are handled here; any other is looked up in the type registry by
  // LoadAsset.
  if (type == "Template")
    return LoadTemplate(json, key);
  if (type == "Scene")
    throw DataError(key, "/type", "a scene is loaded by name, not referenced");
  return LoadAsset(json, key, type);
}

std::vector<Asset*> AssetDatabase::LoadedAssets() {
  std::vector<Asset*> assets;
  for (const auto& asset : Current().assets)
    assets.push_back(asset.get());
  return assets;
}

// Paths under the root are named from it by their text: resolving every folder on the way
// (what std::filesystem::relative does) costs a system call per folder per file at start.
std::vector<std::string> AssetDatabase::ResourceFiles(const std::string& resourcePath) {
  std::vector<std::string> files;
  std::filesystem::path folder = Root() / "resources" / resourcePath;
  std::error_code error;
  // A folder that does not exist gives an empty list, so LoadAll then finds nothing rather than
  // failing.
  if (!std::filesystem::is_directory(folder, error))
    return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (IsListedDataFile(entry))
      files.push_back(entry.path().lexically_relative(Root()).generic_string());
  }
  // Directory iteration has no specified order; sorting gives the same load order on each machine.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> AssetDatabase::AllFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Root())) {
    if (IsListedDataFile(entry))
      files.push_back(entry.path().lexically_relative(Root()).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void AssetDatabase::BuildScene(Scene& scene, const std::string& name) {
  const std::string path = Normalised("scenes/" + name + ".json");
  // A name with ".." can stay inside the data folder yet leave scenes: "../x" normalises to
  // "x.json" and is refused here.
  if (!path.starts_with("scenes/"))
    throw DataError(path, "", "expected a scene of the scenes folder");
  // Scenes are not entered in the path table, so each build reads the file again.
  nlohmann::json json = ReadJson(path);
  if (TypeOf(json, path) != "Scene")
    throw DataError(path, "/type", "expected \"Scene\"");
  auto objects = json.find("objects");
  if (objects == json.end() || !objects->is_array())
    throw DataError(path, "/objects", "expected an array of object nodes");
  for (const auto& [key, value] : json.items()) {
    if (key != "type" && key != "objects")
      throw DataError(path, "/" + key, "unknown field \"" + key + "\"");
  }
  ObjectTreeBuilder builder(scene, path, ObjectTreeBuilder::Roots::Scene);
  // All the trees are created before any field is read, so the objects already exist when
  // ReadFields runs. The second argument gives the node's place in the file, such as "/objects/0"
  // for the first.
  for (size_t i = 0; i < objects->size(); ++i)
    builder.Create((*objects)[i], "/objects/" + std::to_string(i));
  builder.ReadFields();
}

}  // namespace engine
