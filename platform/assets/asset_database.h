#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/data_error.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/scene.h"

namespace engine {

// Designer data under one data folder, loaded on first use and kept for the run:
// assets (files with a registered "type"), templates ({"type": "Template", "root": tree})
// and scenes (scenes/<Name>.json, {"type": "Scene", "objects": [tree, ...]}).
// Paths are relative to the data folder; "resources/<path>/" folders hold what LoadAll finds.
class AssetDatabase {
 public:
  // Forgets everything loaded and reads layers.json of the new folder when it has one.
  static void SetRoot(const std::filesystem::path& dataDir);
  static const std::filesystem::path& Root();

  // The asset, or the root object of the template, at `path`; throws DataError.
  static Object* Load(const std::string& path);
  template <class T>
  static T* Load(const std::string& path) {
    T* typed = ReferenceAs<T>(Load(path));
    if (!typed)
      throw DataError(path, "", "expected a " + TypeName<T>());
    return typed;
  }
  // Every file of type T below resources/<resourcePath>/, in path order.
  template <class T>
  static std::vector<T*> LoadAll(const std::string& resourcePath) {
    std::vector<T*> found;
    for (const std::string& path : ResourceFiles(resourcePath)) {
      if (T* typed = ReferenceAs<T>(Load(path)))
        found.push_back(typed);
    }
    return found;
  }
  static bool Exists(const std::string& path);
  // Every asset loaded so far, in load order; with T, those of type T.
  static std::vector<Asset*> LoadedAssets();
  template <class T>
  static std::vector<T*> LoadedAssets() {
    std::vector<T*> found;
    for (Asset* asset : LoadedAssets()) {
      if (auto* typed = dynamic_cast<T*>(asset))
        found.push_back(typed);
    }
    return found;
  }
  static std::vector<std::string> ResourceFiles(const std::string& resourcePath);
  // Every .json file below the data folder, in path order.
  static std::vector<std::string> AllFiles();

  // Fills `scene` (with a build open) from scenes/<name>.json.
  static void BuildScene(Scene& scene, const std::string& name);
  // Parses a file of the data folder; malformed JSON is a DataError naming the file.
  static nlohmann::json ReadJson(const std::string& path);

  // The inert scene that holds loaded templates.
  static Scene& Templates();
};

}  // namespace engine
