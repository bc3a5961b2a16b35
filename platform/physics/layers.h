#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Named physics layers and which pairs of them touch, from data/layers.json:
// {"layers": ["Default", ...], "ignore": [["A", "B"], ...]} — every pair not listed collides.
class Layers {
 public:
  static constexpr int kMaxLayers = 32;

  // Reads the table; throws DataError naming `file` on bad content.
  static void Load(const nlohmann::json& json, const std::string& file);
  static void Reset();  // only "Default"

  static int NameToLayer(const std::string& name);  // -1 when unknown
  static std::string LayerToName(int layer);
  static bool Collide(int a, int b);
  static void SetCollide(int a, int b, bool collide);
  static int Count();
};

}  // namespace engine
