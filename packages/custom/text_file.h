#pragma once

#include <string>

namespace CustomPackages {

// Whole-file UTF-8 text, byte for byte. Failures throw std::filesystem::filesystem_error naming
// the file, so that a lost write is never silent.
class TextFile {
 public:
  static std::string Read(const std::string& filePath);
  // Replaces the file's content, or adds to its end when append is set; creates a missing file.
  static void Write(const std::string& filePath, const std::string& text, bool append);
};

}  // namespace CustomPackages
