#include "packages/custom/text_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace CustomPackages {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// C streams rather than iostreams: they report failures through errno and never throw on their
// own, so every failure reaches the caller the same way.
[[noreturn]] void Fail(const char* what, const std::string& filePath) {
  const std::error_code code = errno != 0 ? std::error_code(errno, std::generic_category())
                                          : std::make_error_code(std::errc::io_error);
  throw std::filesystem::filesystem_error(what, filePath, code);
}

FileHandle Open(const std::string& filePath, const char* mode, const char* what) {
  errno = 0;
  FileHandle file(std::fopen(filePath.c_str(), mode));
  if (!file) {
    Fail(what, filePath);
  }
  return file;
}

}  // namespace

std::string TextFile::Read(const std::string& filePath) {
  const FileHandle file = Open(filePath, "rb", "Can't read file");
  std::string text;
  char buffer[4096];
  size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    text.append(buffer, read);
  }
  if (std::ferror(file.get())) {
    Fail("Can't read file", filePath);
  }
  return text;
}

void TextFile::Write(const std::string& filePath, const std::string& text, bool append) {
  FileHandle file = Open(filePath, append ? "ab" : "wb", "Can't write file");
  const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  // Closing flushes, so a full disk may only show here.
  if (!written || std::fclose(file.release()) != 0) {
    Fail("Can't write file", filePath);
  }
}

}  // namespace CustomPackages
