/*
 * Writes and reads JSON through the helper in a scratch directory and checks the exact text, the
 * values read back and the exceptions thrown. Single records are stored as they are, while arrays
 * are wrapped in an object under the key "array". A missing file counts as no data, but malformed
 * JSON and files that cannot be opened are passed on to the caller as exceptions.
 */
#include "packages/custom/json_helper.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/scratch_directory.h"

namespace {

using CustomPackages::JsonHelper;

// The defaulted equality lets the tests compare whole records, also inside an optional or a
// vector.
struct UnitRecord {
  std::string name;
  int level = 0;
  bool operator==(const UnitRecord&) const = default;
};
// Defines the conversion functions that nlohmann finds through the record's namespace, so it has
// to stand in that namespace and not in a class.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(UnitRecord, name, level)

class JsonHelperTest : public ::testing::Test {
 protected:
  // Binary mode hands over the bytes as they are on disk, so the comparisons see line ends
  // untranslated.
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  testsupport::ScratchDirectory m_Scratch;
};

TEST_F(JsonHelperTest, SaveWritesIndentedJsonThatLoadReadsBack) {
  const std::string path = m_Scratch.File("unit.json");
  const UnitRecord dino{"Dino Lvl_2 \xC3\xBC", 2};
  JsonHelper::Save(path, dino, false);
  // The keys come out sorted, "level" before "name", although the struct declares them the other
  // way round. The two bytes of the UTF-8 letter are written as they are and not as an escape, and
  // no line break follows the last brace.
  EXPECT_EQ(ReadText(path), "{\n    \"level\": 2,\n    \"name\": \"Dino Lvl_2 \xC3\xBC\"\n}");
  EXPECT_EQ(JsonHelper::Load<UnitRecord>(path), dino);
}

TEST_F(JsonHelperTest, SaveReplacesUnlessAppending) {
  const std::string path = m_Scratch.File("unit.json");
  const UnitRecord dino{"Dino", 1};
  const UnitRecord archer{"Archer", 2};
  JsonHelper::Save(path, dino, false);
  JsonHelper::Save(path, archer, false);
  EXPECT_EQ(JsonHelper::Load<UnitRecord>(path), archer);

  JsonHelper::Save(path, dino, true);
  EXPECT_EQ(ReadText(path), nlohmann::json(archer).dump(4) + nlohmann::json(dino).dump(4));
  // Appended records have no separator, so the file no longer holds one record.
  EXPECT_THROW(JsonHelper::Load<UnitRecord>(path), nlohmann::json::parse_error);
}

TEST_F(JsonHelperTest, SaveArrayWritesAWrapperThatLoadArrayReadsBack) {
  const std::string path = m_Scratch.File("units.json");
  const std::vector<UnitRecord> units = {{"Dino", 1}, {"Archer", 3}};
  JsonHelper::SaveArray(path, units, false);
  EXPECT_EQ(ReadText(path), JsonHelper::ToJsonArray(units));
  EXPECT_EQ(
      nlohmann::json::parse(ReadText(path)),
      (nlohmann::json{
          {"array", {{{"level", 1}, {"name", "Dino"}}, {{"level", 3}, {"name", "Archer"}}}}}));
  EXPECT_EQ(JsonHelper::LoadArray<UnitRecord>(path), units);
}

// A missing record reads as no value and a missing array as an empty one, and asking for either
// must not create the file.
TEST_F(JsonHelperTest, MissingFileIsNoDataAndStaysMissing) {
  const std::string path = m_Scratch.File("absent.json");
  EXPECT_EQ(JsonHelper::Load<UnitRecord>(path), std::nullopt);
  EXPECT_TRUE(JsonHelper::LoadArray<UnitRecord>(path).empty());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(JsonHelperTest, ArraysParseBareOrWrapped) {
  EXPECT_EQ(JsonHelper::FromJsonArray<int>("[1, 2]"), (std::vector<int>{1, 2}));
  EXPECT_TRUE(JsonHelper::FromJsonArray<int>("[]").empty());
  EXPECT_EQ(JsonHelper::FromJsonArrayWithWrapper<int>("{\"array\": [3]}"), std::vector<int>{3});
  EXPECT_EQ(JsonHelper::FromJsonArrayWithWrapper<int>(JsonHelper::ToJsonArray<int>({4, 5})),
            (std::vector<int>{4, 5}));
}

TEST_F(JsonHelperTest, MalformedJsonIsReportedToTheCaller) {
  // Three faults with three exception types: text that breaks off, an element that is no number,
  // and a wrapper without its "array" key.
  EXPECT_THROW(JsonHelper::FromJsonArray<int>("[1, "), nlohmann::json::parse_error);
  EXPECT_THROW(JsonHelper::FromJsonArray<int>("[\"x\"]"), nlohmann::json::type_error);
  EXPECT_THROW(JsonHelper::FromJsonArrayWithWrapper<int>("{}"), nlohmann::json::out_of_range);

  const std::string path = m_Scratch.File("broken.json");
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // opens the file.
  std::ofstream(path) << "{ \"name\": ";
  EXPECT_THROW(JsonHelper::Load<UnitRecord>(path), nlohmann::json::parse_error);
  EXPECT_THROW(JsonHelper::LoadArray<UnitRecord>(path), nlohmann::json::parse_error);
}

TEST_F(JsonHelperTest, UnwritableFileIsReportedToTheCaller) {
  // The parent directory does not exist and the helper does not create it, so replacing and
  // appending both fail.
  const std::string path = m_Scratch.File("no_such_dir/unit.json");
  EXPECT_THROW(JsonHelper::Save(path, UnitRecord{"Dino", 1}, false),
               std::filesystem::filesystem_error);
  EXPECT_THROW(JsonHelper::SaveArray<UnitRecord>(path, {}, true),
               std::filesystem::filesystem_error);
}

TEST_F(JsonHelperTest, UnreadableFileIsReportedToTheCaller) {
  // The path is the scratch directory itself: it exists, so it does not pass for missing data, yet
  // it cannot be read as a file.
  EXPECT_THROW(JsonHelper::Load<UnitRecord>(m_Scratch.Path().string()),
               std::filesystem::filesystem_error);
}

}  // namespace
