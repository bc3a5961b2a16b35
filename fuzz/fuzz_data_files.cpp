// Feeds one mutated designer file at a time to the loader and the validator, the rest of
// the data folder being the shipped one, so that the cross-file rules run too.
//
// An input is "<path inside data/>\n<file contents>"; scripts/fuzz writes one such seed per
// shipped JSON file. A path that mutated into no shipped file picks one by its hash, so every
// input exercises some file. Inputs that are not JSON at all are left to the parser's own tests.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/data_check.h"
#include "platform/log/log.h"

namespace {

namespace fs = std::filesystem;

struct DataCopy {
  fs::path root;
  std::vector<std::string> files;  // relative paths of every JSON file, sorted
};

DataCopy& Copy() {
  static DataCopy copy;
  return copy;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void RemoveCopy() {
  std::error_code ignored;
  fs::remove_all(Copy().root, ignored);
}

const std::string& PickFile(std::string_view path) {
  const std::vector<std::string>& files = Copy().files;
  for (const std::string& file : files) {
    if (file == path)
      return file;
  }
  return files[std::hash<std::string_view>{}(path) % files.size()];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  DataCopy& copy = Copy();
  copy.root = fs::temp_directory_path() / ("legiontrail-fuzz-" + std::to_string(getpid()));
  fs::remove_all(copy.root);
  fs::copy(LT_SOURCE_DIR "/data", copy.root, fs::copy_options::recursive);
  for (const auto& entry : fs::recursive_directory_iterator(copy.root)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      copy.files.push_back(fs::relative(entry.path(), copy.root).generic_string());
  }
  std::sort(copy.files.begin(), copy.files.end());
  std::atexit(RemoveCopy);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  if (newline == std::string_view::npos)
    return -1;  // not worth keeping in the corpus
  const std::string_view contents = input.substr(newline + 1);
  // Malformed JSON stops at the parser with one message; the loader and the rules behind it
  // are where the fuzzer's time goes.
  if (!nlohmann::json::accept(contents))
    return -1;
  const std::string& file = PickFile(input.substr(0, newline));
  const fs::path path = Copy().root / file;
  const std::string shipped = ReadFile(path);
  WriteFile(path, contents);
  // Problems are the expected outcome here; only crashes, hangs and sanitizer reports count.
  const engine::LogCapture quiet;
  std::ostringstream problems;
  app::UseSoundDataFolder(Copy().root.string(), problems);
  WriteFile(path, shipped);
  return 0;
}
