#include "platform/assets/data_report.h"

#include <ostream>
#include <sstream>

#include "platform/assets/asset_database.h"

namespace engine {

// A file that several others refer to fails each time one of them loads it; it is still
// one problem, reported once.
void DataReport::Add(std::string file, std::string field, std::string message) {
  if (!m_Seen.insert(file + '\n' + field + '\n' + message).second)
    return;
  m_Problems.push_back({std::move(file), std::move(field), std::move(message)});
}

std::vector<std::string> DataReport::Lines() const {
  std::vector<std::string> lines;
  for (const Problem& problem : m_Problems)
    lines.push_back(problem.file + ": " + problem.field + ": " + problem.message);
  return lines;
}

std::string DataReport::Number(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

void DataReport::Print(std::ostream& out) const {
  for (const std::string& line : Lines())
    out << line << '\n';
}

int LoadEveryDataFile(DataReport& report) {
  int count = 0;
  for (const std::string& path : AssetDatabase::AllFiles()) {
    if (path == "layers.json")
      continue;  // read when the data folder was chosen
    ++count;
    try {
      const std::string prefix = "scenes/";
      if (path.starts_with(prefix)) {
        Scene inert(path, -1, false);
        std::string name = path.substr(prefix.size(), path.size() - prefix.size() - 5);
        AssetDatabase::BuildScene(inert, name);
      } else {
        AssetDatabase::Load(path);
      }
    } catch (const DataError& error) {
      report.Add(error.file(), error.pointer().empty() ? "/" : error.pointer(), error.problem());
    }
  }
  return count;
}

}  // namespace engine
