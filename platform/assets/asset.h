#pragma once

#include <string>

#include "platform/core/object.h"

namespace engine {

class FieldVisitor;

// A designer data record loaded from a file with a "type"; shared and read-only at run time.
class Asset : public Object {
 public:
  virtual void Visit(FieldVisitor& visitor) = 0;
  // Path relative to the data folder, without extension changes
  // ("resources/Environments/forest.json").
  const std::string& path() const { return m_Path; }
  void SetPath(std::string path) { m_Path = std::move(path); }

 private:
  std::string m_Path;
};

}  // namespace engine
