#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "packages/custom/text_file.h"

namespace CustomPackages {

// Records and arrays of records as indented JSON text files, through the records' own
// to_json/from_json. Arrays are stored inside a Wrapper object. Nothing is caught: malformed JSON
// throws nlohmann::json::exception and unreadable or unwritable files throw
// std::filesystem::filesystem_error, both to the caller.
class JsonHelper {
 public:
  template <typename T>
  struct Wrapper {
    std::vector<T> array;

    friend void to_json(nlohmann::json& json, const Wrapper& wrapper) {
      json = nlohmann::json::object();
      json["array"] = wrapper.array;
    }
    friend void from_json(const nlohmann::json& json, Wrapper& wrapper) {
      json.at("array").get_to(wrapper.array);
    }
  };

  // Appended records follow each other with no separator, as one file of several documents.
  template <typename T>
  static void Save(const std::string& filePath, const T& item, bool append) {
    TextFile::Write(filePath, nlohmann::json(item).dump(4), append);
  }

  template <typename T>
  static void SaveArray(const std::string& filePath, const std::vector<T>& item, bool append) {
    TextFile::Write(filePath, ToJsonArray(item), append);
  }

  // A missing file is no data, not an error.
  template <typename T>
  static std::optional<T> Load(const std::string& filePath) {
    if (!std::filesystem::exists(filePath)) {
      return std::nullopt;
    }
    return nlohmann::json::parse(TextFile::Read(filePath)).template get<T>();
  }

  // Reads a file written by SaveArray; a missing file gives an empty list.
  template <typename T>
  static std::vector<T> LoadArray(const std::string& filePath) {
    if (!std::filesystem::exists(filePath)) {
      return {};
    }
    return FromJsonArrayWithWrapper<T>(TextFile::Read(filePath));
  }

  // Parses the text of a bare JSON array by wrapping it in a Wrapper object first.
  template <typename T>
  static std::vector<T> FromJsonArray(const std::string& json) {
    return FromJsonArrayWithWrapper<T>("{ \"array\": " + json + "}");
  }

  template <typename T>
  static std::vector<T> FromJsonArrayWithWrapper(const std::string& json) {
    return nlohmann::json::parse(json).template get<Wrapper<T>>().array;
  }

  template <typename T>
  static std::string ToJsonArray(const std::vector<T>& array) {
    return nlohmann::json(Wrapper<T>{array}).dump(4);
  }
};

}  // namespace CustomPackages
