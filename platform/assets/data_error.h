#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Bad designer data: which file, where in it (a JSON pointer) and what was expected.
class DataError : public std::runtime_error {
 public:
  DataError(std::string file, std::string pointer, std::string problem)
      : std::runtime_error(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + problem),
        m_File(std::move(file)),
        m_Pointer(std::move(pointer)),
        m_Problem(std::move(problem)) {}

  const std::string& file() const { return m_File; }
  const std::string& pointer() const { return m_Pointer; }
  const std::string& problem() const { return m_Problem; }

 private:
  std::string m_File;
  std::string m_Pointer;
  std::string m_Problem;
};

}  // namespace engine
