/*
 * Keeps one process-wide table of layer names and a symmetric matrix of which pairs collide. Load
 * and Reset replace the whole table, SetCollide edits it in place, and the lookups read whatever
 * is current. A layer is its index in the name list; an index outside that list gets an empty or
 * false answer, or is ignored, without an error.
 */
#include "platform/physics/layers.h"

#include <array>
#include <bitset>

#include <nlohmann/json.hpp>

#include "platform/assets/data_error.h"

namespace engine {
namespace {

struct Table {
  std::vector<std::string> names{"Default"};
  std::array<std::bitset<Layers::kMaxLayers>, Layers::kMaxLayers> collide;
  // All pairs start out colliding, so Load only has to clear the ignored ones.
  Table() {
    for (auto& row : collide)
      row.set();
  }
};

Table& Current() {
  static Table table;
  return table;
}

bool Valid(int layer) {
  return layer >= 0 && layer < Layers::Count();
}

}  // namespace

void Layers::Reset() {
  Current() = Table();
}

void Layers::Load(const nlohmann::json& json, const std::string& file) {
  // Filled on the side and moved into place at the end, so a throw on bad content leaves the
  // current table as it was.
  Table table;
  table.names.clear();
  auto names = json.find("layers");
  if (names == json.end() || !names->is_array() || names->empty() || names->size() > kMaxLayers)
    throw DataError(file, "/layers", "expected an array of 1 to 32 layer names");
  for (size_t i = 0; i < names->size(); ++i) {
    if (!(*names)[i].is_string())
      throw DataError(file, "/layers/" + std::to_string(i), "expected a layer name");
    table.names.push_back((*names)[i].get<std::string>());
  }
  auto index = [&](const nlohmann::json& name, const std::string& pointer) {
    // A value that is not a string skips the loop and reaches the throw; of two equal names the
    // first wins.
    for (size_t i = 0; name.is_string() && i < table.names.size(); ++i) {
      if (table.names[i] == name.get<std::string>())
        return static_cast<int>(i);
    }
    throw DataError(file, pointer, "expected the name of a layer listed in \"layers\"");
  };
  if (auto ignore = json.find("ignore"); ignore != json.end()) {
    if (!ignore->is_array())
      throw DataError(file, "/ignore", "expected an array of name pairs");
    for (size_t i = 0; i < ignore->size(); ++i) {
      const auto& pair = (*ignore)[i];
      std::string pointer = "/ignore/" + std::to_string(i);
      if (!pair.is_array() || pair.size() != 2)
        throw DataError(file, pointer, "expected [A, B]");
      int a = index(pair[0], pointer + "/0");
      int b = index(pair[1], pointer + "/1");
      // Both halves are cleared so that the order of Collide's arguments doesn't matter; [A, A]
      // stops a layer from meeting itself.
      table.collide[a][b] = table.collide[b][a] = false;
    }
  }
  for (const auto& [key, value] : json.items()) {
    if (key != "layers" && key != "ignore")
      throw DataError(file, "/" + key, "unknown field \"" + key + "\"");
  }
  Current() = std::move(table);
}

int Layers::NameToLayer(const std::string& name) {
  const auto& names = Current().names;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name)
      return static_cast<int>(i);
  }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return Valid(layer) ? Current().names[layer] : "";
}

bool Layers::Collide(int a, int b) {
  // An index without a name collides with nothing, even though its matrix row starts out set.
  return Valid(a) && Valid(b) && Current().collide[a][b];
}

void Layers::SetCollide(int a, int b, bool collide) {
  if (!Valid(a) || !Valid(b))
    return;
  Current().collide[a][b] = Current().collide[b][a] = collide;
}

int Layers::Count() {
  return static_cast<int>(Current().names.size());
}

}  // namespace engine
