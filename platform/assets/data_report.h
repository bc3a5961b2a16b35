#pragma once

#include <iosfwd>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

// Problems found in designer data, each naming the file, the field and what was expected.
class DataReport {
 public:
  struct Problem {
    std::string file;
    std::string field;
    std::string message;
  };

  void Add(std::string file, std::string field, std::string message);
  bool ok() const { return m_Problems.empty(); }
  const std::vector<Problem>& problems() const { return m_Problems; }
  // "file: field: message", one line each.
  void Print(std::ostream& out) const;
  std::vector<std::string> Lines() const;
  // A number as a designer wrote it: 2.5, not 2.500000.
  static std::string Number(float value);

 private:
  std::vector<Problem> m_Problems;
  std::unordered_set<std::string> m_Seen;
};

// Loads every file of the data folder (assets, templates and scenes, the latter into inert
// scenes) and reports each file that does not load. Returns how many files were read.
int LoadEveryDataFile(DataReport& report);

}  // namespace engine
