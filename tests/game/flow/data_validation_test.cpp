/*
 * Runs the game's data validation over copies of the shipped data folder and compares the complete
 * list of reported lines. Rows holds the cases: each spoil function edits a DataCopy and returns
 * the lines it expects, and an empty list means that the edit must be accepted. Edits stay in
 * memory until Validate writes them to the copy, points the asset database at it and collects the
 * report. The database root is static state, so a DataCopy puts it back when destroyed. Some
 * expectations, such as table lengths, are worked out from the copy and so follow the shipped
 * data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/flow/data_rules.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/data_report.h"
#include "support/scene_fixture.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;
using Lines = std::vector<std::string>;

constexpr const char* kScene = "scenes/Game.json";
constexpr const char* kScreens = "templates/ui/screens.json";
constexpr const char* kProgression = "progression/progression.json";
constexpr const char* kUnits = "units/unit_data.json";
constexpr const char* kMeadow = "resources/Environments/meadow.json";
constexpr const char* kHC = "resources/Incrementals/HC/";
constexpr const char* kSC = "resources/Incrementals/SC/";

// A copy of the shipped data folder for one row to spoil. Edits go through JSON pointers,
// found by component type where the shipped layout may move, so retuned numbers and
// reordered objects leave the rows alone.
class DataCopy {
 public:
  DataCopy() {
    std::filesystem::copy(testsupport::DataDir(), m_Dir.Path(),
                          std::filesystem::copy_options::recursive);
  }
  // This body runs before the members are destroyed, so the database stops using the folder while
  // m_Dir still exists.
  ~DataCopy() { engine::AssetDatabase::SetRoot(testsupport::DataDir()); }

  // Parses a file on first use and hands out the same stored document from then on, so several
  // edits to one file add up. The reference stays valid while other files are loaded, because
  // std::map does not move its elements, but Remove ends it.
  json& Json(const std::string& file) {
    auto [entry, added] = m_Edited.try_emplace(file);
    if (added)
      entry->second = json::parse(std::ifstream(m_Dir.Path() / file));
    return entry->second;
  }
  // A JSON pointer used with operator[] on a mutable document creates missing members, so a
  // mistyped field would be added beside the real one, and the row would fail on its expected
  // lines rather than here.
  void Set(const std::string& file, const std::string& pointer, json value) {
    Json(file)[Pointer(pointer)] = std::move(value);
  }
  // The first component of `type` in a scene or template, on the object named `owner` if
  // one is given.
  Pointer Component(const std::string& file, const std::string& type,
                    const std::string& owner = "") {
    // An empty pointer means the whole document. It is what comes back when nothing matches, and
    // ADD_FAILURE marks the test as failed without stopping the row.
    Pointer found;
    if (!Locate(Json(file), Pointer(), type, owner, found))
      ADD_FAILURE() << "no " << type << " in " << file;
    return found;
  }
  void SetField(const std::string& file, const std::string& type, const std::string& field,
                json value, const std::string& owner = "") {
    Json(file)[Component(file, type, owner) / field] = std::move(value);
  }
  // Removes the object or component at `at` from the list holding it.
  void Erase(const std::string& file, const Pointer& at) {
    // The last token of the pointer is the index within the parent list. Elements after it move
    // down one, so pointers to them taken earlier no longer fit.
    Json(file)[at.parent_pointer()].erase(std::stoul(at.back()));
  }
  // A component pointer ends in components and an index, so two steps up is the object itself:
  // from /3/components/1 to /3. Everything below that object goes with it.
  void EraseObjectOf(const std::string& file, const std::string& type) {
    Erase(file, Component(file, type).parent_pointer().parent_pointer());
  }
  // Replaces the whole document without reading the old one, which also makes it the way to add a
  // file that the shipped data lacks.
  void Write(const std::string& file, const json& content) { m_Edited[file] = content; }
  std::string Root() const { return m_Dir.Path().string(); }
  // Both places have to be cleared: an edit left in m_Edited would be written out by Validate and
  // bring the file back.
  void Remove(const std::string& file) {
    m_Edited.erase(file);
    std::filesystem::remove(m_Dir.Path() / file);
  }

  // Each temporary stream closes at the end of its statement, so the files are complete on disk
  // before the database is pointed at them. Files that the row never opened remain as copied. The
  // indent of 1 fixes the written size, which the file size row relies on.
  Lines Validate() {
    for (const auto& [file, content] : m_Edited)
      std::ofstream(m_Dir.Path() / file) << content.dump(1);
    engine::AssetDatabase::SetRoot(m_Dir.Path());
    engine::DataReport report;
    game::ValidateData(report);
    return report.Lines();
  }

 private:
  // Searches depth first: a node's own components, then its children, with object keys in sorted
  // order and arrays by index. The owner only filters the object whose components are compared; a
  // mismatch does not stop the search below it. The result is a full path from the document's
  // root, ending in components and an index.
  static bool Locate(const json& node, const Pointer& at, const std::string& type,
                     const std::string& owner, Pointer& found) {
    if (node.is_object() && node.contains("components") &&
        (owner.empty() || node.value("name", "") == owner)) {
      const json& components = node["components"];
      for (size_t i = 0; i < components.size(); ++i) {
        if (components[i].value("type", "") == type) {
          found = at / "components" / i;
          return true;
        }
      }
    }
    if (node.is_object()) {
      for (const auto& [key, child] : node.items()) {
        if (Locate(child, at / key, type, owner, found))
          return true;
      }
    } else if (node.is_array()) {
      for (size_t i = 0; i < node.size(); ++i) {
        if (Locate(node[i], at / i, type, owner, found))
          return true;
      }
    }
    return false;
  }

  testsupport::TempDir m_Dir;
  std::map<std::string, json> m_Edited;
};

// Limits on raw file contents are reported with a JSON pointer that starts with a slash, the
// game's rules with a field name and sometimes a list position. A row has to use the right form,
// since whole lines are compared.
std::string In(const std::string& file, const std::string& field, const std::string& message) {
  return file + ": " + field + ": " + message;
}

// A formation with `count` slots.
json Slots(int count) {
  // Slots lie one unit apart from the origin: three give (0, 0, 0), (1, 0, 0) and (2, 0, 0). The
  // small counts used here stay far within the distance of 50 that a slot may have from the
  // centre, so only the count can be refused.
  json points = json::array();
  for (int i = 0; i < count; ++i)
    points.push_back({i, 0, 0});
  return points;
}

// Upgrade maxima that keep the army small, for rows about something else.
void SmallArmy(DataCopy& d, const char* permanent, const char* inLevel) {
  d.Set(std::string(kHC) + permanent, "/m_MaxStep", 1);
  d.Set(std::string(kSC) + inLevel, "/m_MaxStep", 1);
}

// The largest army of one kind comes from its permanent upgrade at its last step and one unit
// per in-level purchase: here 1 + 1 + 1 level-0 units, merged into two formation entries.
void ThreeUnitArmy(DataCopy& d, const char* permanent, const char* inLevel) {
  const std::string hc = std::string(kHC) + permanent;
  // The permanent value at step 1 is 1 + 1 x 1 = 2, and the single in-level purchase makes 3. Two
  // of those merge into a level-1 unit and one stays at level 0, which gives the two entries. A
  // row needing another maximum must set it after this call.
  d.Set(hc, "/m_BaseValue", 1);
  d.Set(hc, "/m_ValueOffset", 1);
  SmallArmy(d, permanent, inLevel);
}

struct Row {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  // Spoils the copy and gives every line the validation must print, in order.
  std::function<Lines(DataCopy&)> spoil;
};

// Makes the edit and returns the line it must cause from the same field and value, which keeps the
// two in step. The value is an int, so one beyond 32 bits needs its own row body.
Lines MaxLevel(DataCopy& d, const char* field, int value) {
  d.Set(kProgression, std::string("/") + field, value);
  return {
      In(kProgression, field, "expected a level from 1 to 100000, found " + std::to_string(value))};
}

Lines Range(DataCopy& d, const char* field, json value, const std::string& message) {
  d.Set(kProgression, std::string("/") + field, std::move(value));
  return {In(kProgression, field, message)};
}

// The edit goes into the template's own file, but the line is reported against the unit table and
// the list position that leads to it, so the position passed in must be that template's place in
// its list.
Lines TemplateField(DataCopy& d, const char* file, const char* type, const char* field, json value,
                    const std::string& where, const std::string& message) {
  d.SetField(file, type, field, std::move(value));
  return {In(kUnits, where, message)};
}

Lines GeneratorField(DataCopy& d, const char* field, json value, const std::string& message) {
  d.SetField(kScene, "LevelGenerator", field, std::move(value));
  return {In(kScene, std::string("LevelGenerator.") + field, message)};
}

Lines ManagerReference(DataCopy& d, const char* field, const std::string& expected) {
  d.SetField(kScene, "GameManager", field, nullptr);
  return {In(kScene, std::string("GameManager.") + field, "expected " + expected + ", found none")};
}

// The screens file is edited, yet the expected line names the game scene, since the screens are
// judged as part of that scene.
Lines ScreenReference(DataCopy& d, const char* type, const char* field,
                      const std::string& expected) {
  d.SetField(kScreens, type, field, nullptr);
  return {In(kScene, std::string(type) + "." + field, "expected " + expected + ", found none")};
}

Lines Upgrade(DataCopy& d, const char* file, const char* field, json value,
              const std::string& message) {
  const std::string path = std::string(kSC) + file;
  d.Set(path, std::string("/") + field, std::move(value));
  return {In(path, field, message)};
}

// All four ranges are set, so the largest group depends on the row alone. With close pairs {1, 2}
// and {1, 4} the upper end is left out of a draw: at most 3 close units, which merge into two
// entries, and by the same reading 1 distant unit from the pairs set here. That needs 3 slots, and
// the 2 given fall one short.
Lines EnemySlots(DataCopy& d, json closeMin, json closeMax, int slots, int needed) {
  d.Set(kProgression, "/m_EnemyGroupCloseMinLevelRange", std::move(closeMin));
  d.Set(kProgression, "/m_EnemyGroupCloseMaxLevelRange", std::move(closeMax));
  d.Set(kProgression, "/m_EnemyGroupDistantMinLevelRange", {0, 1});
  d.Set(kProgression, "/m_EnemyGroupDistantMaxLevelRange", {1, 2});
  d.SetField("templates/groups/enemy_group.json", "PointGeneratorCircle", "m_Points", Slots(slots));
  return {In(kScene, "LevelGenerator.m_EnemyGroup",
             "expected an enemy group template whose m_Generator has at least " +
                 std::to_string(needed) + " slots for the largest enemy group of " + kProgression +
                 ", found " + std::to_string(slots))};
}

// Generator 0 is the close formation and 1 the distant one. The upgrades are named by key, such as
// HC_Dino, not by file name, and the count needed is that of merged entries, not of units.
std::string ArmySlots(int generator, const char* kind, const char* permanent, const char* inLevel,
                      int needed, int slots) {
  return In(kScene, "GameManager.m_AllyGroupPrefab",
            "expected an army template whose m_Generators/" + std::to_string(generator) +
                " has at least " + std::to_string(needed) + " slots for the largest " + kind +
                " army of \"" + permanent + "\" and \"" + inLevel + "\", found " +
                std::to_string(slots));
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows{
      // Difficulty curves.
      {"GroupCountMaxLevelZero",
       [](DataCopy& d) { return MaxLevel(d, "m_EnemyGroupCountMaxLevel", 0); }},
      {"CloseLevelMaxLevelNegative",
       [](DataCopy& d) { return MaxLevel(d, "m_EnemyGroupCloseLevelMaxLevel", -3); }},
      {"DistantLevelMaxLevelZero",
       [](DataCopy& d) { return MaxLevel(d, "m_EnemyGroupDistantLevelMaxLevel", 0); }},
      {"HCRewardMaxLevelZero", [](DataCopy& d) { return MaxLevel(d, "m_HCRewardMaxLevel", 0); }},
      // The game refuses to start without its boot scene; so does the check.
      {"NoBootScene",
       [](DataCopy& d) {
         d.Remove("scenes/Boot.json");
         // The line includes the folder searched, known only at run time, so it is taken from the
         // copy. No line about the game scene is expected after it.
         return Lines{In("scenes/Boot.json", "/", "file not found in " + d.Root())};
       }},
      // Numbers at the edge of their range are refused in bounded time, not walked through.
      {"GroupCountMaxLevelBillion",
       [](DataCopy& d) { return MaxLevel(d, "m_EnemyGroupCountMaxLevel", 1000000000); }},
      {"GroupCountMaxLevelLargestInt",
       [](DataCopy& d) { return MaxLevel(d, "m_EnemyGroupCountMaxLevel", INT_MAX); }},
      {"MaxLevelBeyond32Bits",
       [](DataCopy& d) {
         // 2 to the power of 32 would become 0 if cut to 32 bits. The refusal has to quote the
         // full number, and it comes from the whole-number limit, so there is no second line from
         // the rule of 1 to 100000.
         d.Set(kProgression, "/m_HCRewardMaxLevel", 4294967296LL);
         return Lines{In(kProgression, "/m_HCRewardMaxLevel",
                         "expected a whole number from -2147483648 to 2147483647, found "
                         "4294967296")};
       }},
      {"PairEndBeyond32Bits",
       [](DataCopy& d) {
         d.Set(kProgression, "/m_HCRewardRange", {1, -2147483649LL});
         return Lines{In(kProgression, "/m_HCRewardRange/1",
                         "expected a whole number from -2147483648 to 2147483647, found "
                         "-2147483649")};
       }},
      // The top of each range is still inside it; one past it is not.
      {"MaxLevelsAtTheirTop",
       [](DataCopy& d) {
         // Levels are checked up to twice a curve's maximum, as the rows with 4 and 10 show, so
         // the level rules may go up to 200000 here and still must find nothing.
         for (const char* field : {"m_EnemyGroupCountMaxLevel", "m_EnemyGroupCloseLevelMaxLevel",
                                   "m_EnemyGroupDistantLevelMaxLevel", "m_HCRewardMaxLevel"})
           d.Set(kProgression, std::string("/") + field, 100000);
         return Lines{};
       }},
      {"MaxLevelJustPastTheTop",
       [](DataCopy& d) { return MaxLevel(d, "m_HCRewardMaxLevel", 100001); }},
      {"UpgradeValuesAtTheirTop",
       [](DataCopy& d) {
         // The army-size lines name only the dino and archer upgrades, so the heal upgrade can
         // take extreme values without also asking for more formation slots.
         d.Set(std::string(kSC) + "sc_heal.json", "/m_BaseValue", 1000);
         d.Set(std::string(kSC) + "sc_heal.json", "/m_ValueOffset", 1000);
         return Lines{};
       }},
      // The lowest ends each rule allows: a free upgrade, one without a maximum, a sideways
      // offset with no room to vary.
      {"PriceZero",
       [](DataCopy& d) {
         d.Set(std::string(kSC) + "sc_heal.json", "/m_BasePrice", 0);
         return Lines{};
       }},
      {"MaxStepNone",
       [](DataCopy& d) {
         d.Set(std::string(kSC) + "sc_heal.json", "/m_MaxStep", -1);
         return Lines{};
       }},
      {"ControlOffsetsEqual",
       [](DataCopy& d) {
         d.SetField(kScene, "LevelGenerator", "m_ControlOffsetRange", {6, 6});
         return Lines{};
       }},
      {"AttackRadiusZero",
       [](DataCopy& d) {
         d.SetField(kScene, "GameManager", "m_AttackRadius", 0);
         return Lines{
             In(kScene, "GameManager.m_AttackRadius", "expected a radius above 0, found 0")};
       }},
      {"UpgradeValueJustPastTheTop",
       [](DataCopy& d) {
         d.Set(std::string(kSC) + "sc_heal.json", "/m_BaseValue", 1001);
         return Lines{In(std::string(kSC) + "sc_heal.json", "m_BaseValue",
                         "expected a value from 0 to 1000, found 1001")};
       }},
      {"UpgradeValueOffsetTooLarge",
       [](DataCopy& d) {
         // With no step to buy the army stays small: only the value itself is refused.
         d.Set(std::string(kHC) + "hc_dino.json", "/m_ValueOffset", 100000);
         d.Set(std::string(kHC) + "hc_dino.json", "/m_MaxStep", 0);
         return Lines{In(std::string(kHC) + "hc_dino.json", "m_ValueOffset",
                         "expected a value from 0 to 1000, found 100000")};
       }},
      {"UpgradeBaseValueNegative",
       [](DataCopy& d) {
         d.Set(std::string(kSC) + "sc_heal.json", "/m_BaseValue", -1);
         return Lines{In(std::string(kSC) + "sc_heal.json", "m_BaseValue",
                         "expected a value from 0 to 1000, found -1")};
       }},
      {"CloseMinPairAboveMaxPair",
       [](DataCopy& d) {
         // Ends are compared one by one: 4 is above 3, and that is enough although 6 is below 8.
         // The distant row breaks the second end instead, 9 against 5.
         d.Set(kProgression, "/m_EnemyGroupCloseMinLevelRange", {4, 6});
         d.Set(kProgression, "/m_EnemyGroupCloseMaxLevelRange", {3, 8});
         return Lines{In(kProgression, "m_EnemyGroupCloseMinLevelRange",
                         "expected no end above m_EnemyGroupCloseMaxLevelRange (3, 8), found "
                         "(4, 6)")};
       }},
      {"DistantMinPairAboveMaxPair",
       [](DataCopy& d) {
         d.Set(kProgression, "/m_EnemyGroupDistantMinLevelRange", {0, 9});
         d.Set(kProgression, "/m_EnemyGroupDistantMaxLevelRange", {1, 5});
         return Lines{In(kProgression, "m_EnemyGroupDistantMinLevelRange",
                         "expected no end above m_EnemyGroupDistantMaxLevelRange (1, 5), found "
                         "(0, 9)")};
       }},
      {"EnemyGroupsThatCanBeDrawnEmpty",
       [](DataCopy& d) {
         // Both lower pairs are 0, so a level can draw 0 close and 0 distant units. The larger of
         // the two maxima, 10, sets how far levels are checked, 2 x 10 = 20, and the first failing
         // level, 1, is the one reported.
         d.Set(kProgression, "/m_EnemyGroupCloseLevelMaxLevel", 10);
         d.Set(kProgression, "/m_EnemyGroupDistantLevelMaxLevel", 5);
         d.Set(kProgression, "/m_EnemyGroupCloseMinLevelRange", {0, 0});
         d.Set(kProgression, "/m_EnemyGroupCloseMaxLevelRange", {2, 2});
         d.Set(kProgression, "/m_EnemyGroupDistantMinLevelRange", {0, 0});
         d.Set(kProgression, "/m_EnemyGroupDistantMaxLevelRange", {1, 1});
         return Lines{In(kProgression, "m_EnemyGroupCloseMinLevelRange",
                         "expected at least one unit in every enemy group for every level up to "
                         "20, level 1 can draw no close and no distant unit")};
       }},
      {"OneEnemyGroupOnEveryLevel",
       [](DataCopy& d) {
         // With both ends at 1 the shape of the shipped curve has no effect: each level gives 1
         // group, and level 1 is the first to fail.
         d.Set(kProgression, "/m_EnemyGroupCountMaxLevel", 10);
         d.Set(kProgression, "/m_EnemyGroupCountRange", {1, 1});
         return Lines{In(kProgression, "m_EnemyGroupCountCurve",
                         "expected at least 2 enemy groups for every level up to 20, level 1 "
                         "gives 1")};
       }},
      {"RewardCurveKeysOutOfOrder",
       [](DataCopy& d) {
         // Read as given, these keys would give 10 everywhere.
         d.Set(kProgression, "/m_HCRewardCurve/keys", {{1, 10}, {0, 0}, {0.5, 5}});
         // Key 1 fails because time 0 follows time 1. Key 2 at 0.5 is later than the key just
         // before it, so it adds no line.
         return Lines{In(kProgression, "/m_HCRewardCurve/keys/1",
                         "expected a key later than the previous key's time 1, found time 0")};
       }},
      {"OneEnemyGroupOnlyPastTheCurvesLastLevel",
       [](DataCopy& d) {
         // Four groups up to level 4, then down to none at level 8.
         d.Set(kProgression, "/m_EnemyGroupCountMaxLevel", 4);
         d.Set(kProgression, "/m_EnemyGroupCountRange", {0, 4});
         // Time is the level divided by 4, so level 7 falls at 1.75. Between the keys at 1 and 2,
         // with flat tangents, the curve gives 0.15625 there; times 4 that is 0.625, reported as
         // 1. Level 6 gives 0.5 x 4 = 2 and still passes, and a check that stopped at level 4
         // would miss the fall. The outer braces become a JSON object because each inner list is a
         // pair starting with a string, while the keys start with numbers and become arrays.
         d.Set(kProgression, "/m_EnemyGroupCountCurve",
               {{"keys", {{0, 1, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}}, {"postWrapMode", "Clamp"}});
         return Lines{In(kProgression, "m_EnemyGroupCountCurve",
                         "expected at least 2 enemy groups for every level up to 8, level 7 "
                         "gives 1")};
       }},

      // Ends that would cost gigabytes, minutes or an undefined conversion are refused.
      {"RewardRangeAtTheEndsOfInt",
       [](DataCopy& d) {
         // These ends are also in the wrong order, but only the range line is expected: the order
         // matters once both ends are within 0 to 1000, as in the reversed row below.
         return Range(d, "m_HCRewardRange", {2147483647, -2147483648LL},
                      "expected each end from 0 to 1000, found (2147483647, -2147483648)");
       }},
      {"RewardRangeOfAMillionGems",
       [](DataCopy& d) {
         return Range(d, "m_HCRewardRange", {1000000, 1000000},
                      "expected each end from 0 to 1000, found (1000000, 1000000)");
       }},
      {"RewardRangeLargestIntBothEnds",
       [](DataCopy& d) {
         return Range(d, "m_HCRewardRange", {2147483647, 2147483647},
                      "expected each end from 0 to 1000, found (2147483647, 2147483647)");
       }},
      {"RewardRangeReversed",
       [](DataCopy& d) {
         return Range(d, "m_HCRewardRange", {150, 15},
                      "expected the smaller end first, found (150, 15)");
       }},
      {"AMillionEnemyGroups",
       [](DataCopy& d) {
         return Range(d, "m_EnemyGroupCountRange", {1000000, 1000000},
                      "expected each end from 0 to 100, found (1000000, 1000000)");
       }},
      {"NegativeEnemyGroupCount",
       [](DataCopy& d) {
         return Range(d, "m_EnemyGroupCountRange", {-4, 6},
                      "expected each end from 0 to 100, found (-4, 6)");
       }},
      {"DistantStrengthBeyondTheMost",
       [](DataCopy& d) {
         // Setting the lower pair too keeps it below the upper, 0 against 1 and 100 against 10001,
         // so no pair line appears. The single line also means that no slots are demanded for a
         // refused range.
         d.Set(kProgression, "/m_EnemyGroupDistantMinLevelRange", {0, 100});
         return Range(d, "m_EnemyGroupDistantMaxLevelRange", {1, 10001},
                      "expected each end from 0 to 10000, found (1, 10001)");
       }},
      {"CurveMissing",
       [](DataCopy& d) {
         // A missing curve is named by its field, while a curve that is present without keys, as
         // in CurveWithoutKeys below, is named by its JSON pointer.
         d.Json(kProgression).erase("m_EnemyGroupCloseLevelCurve");
         return Lines{In(kProgression, "m_EnemyGroupCloseLevelCurve",
                         "expected a curve with at least one key, found none")};
       }},

      // Numbers a loaded file may not hold, wherever they are.
      {"FloatBeyondFloat",
       [](DataCopy& d) {
         // 1e300 fits a double, as JSON holds it, but overflows a float, so it has to be caught
         // before the conversion.
         d.SetField(kScene, "GameManager", "m_AttackRadius", 1e300);
         return Lines{In(kScene, d.Component(kScene, "GameManager").to_string() + "/m_AttackRadius",
                         "expected a number from -3.4e+38 to 3.4e+38 (a 32-bit float), found "
                         "1e+300")};
       }},
      {"CurveWithoutKeys",
       [](DataCopy& d) {
         d.Set(kProgression, "/m_HCRewardCurve/keys", json::array());
         return Lines{In(kProgression, "/m_HCRewardCurve/keys",
                         "expected an array of at least one key [time, value, inTangent, "
                         "outTangent]")};
       }},
      {"LayoutSpacingNegative",
       [](DataCopy& d) {
         d.SetField(kScreens, "HorizontalLayoutGroup", "m_Spacing", -12);
         return Lines{In(kScreens,
                         d.Component(kScreens, "HorizontalLayoutGroup").to_string() + "/m_Spacing",
                         "expected a spacing of 0 or more, found -12")};
       }},
      {"DataFileOverTheSizeLimit",
       [](DataCopy& d) {
         // A designer file of 50 MB: long enough to cost gigabytes if it were parsed.
         json big = d.Json(kMeadow);
         big["m_PropPrefabs"] = json::array();
         for (int i = 0; i < 400000; ++i)
           big["m_PropPrefabs"].push_back("templates/level/props/meadow/rock.json");
         d.Write(kMeadow, big);
         // Each entry takes 44 bytes in the written file, a path of 38 characters with quotes,
         // comma, line break and two spaces of indent, so 400000 entries come to about 17.6
         // million bytes. The dump must use the same indent as Validate, or the expected byte
         // count would differ from the file's.
         return Lines{In(kMeadow, "/",
                         "expected a file of at most 4194304 bytes, found " +
                             std::to_string(big.dump(1).size()) + " bytes")};
       }},
      {"FormationSlotAtInfinity",
       [](DataCopy& d) {
         const std::string group = "templates/groups/enemy_group.json";
         const Pointer points = d.Component(group, "PointGeneratorCircle") / "m_Points";
         // 1e30 fits a float, so it is the coordinate limit that refuses it. The trailing 2 in the
         // expected pointer is the third coordinate of slot 3.
         d.Json(group)[points / 3] = {1.4429, 0, 1e30};
         return Lines{In(group, (points / 3 / 2).to_string(),
                         "expected a coordinate from -100000 to 100000, found 1e+30")};
       }},
      {"FormationSlotBeyond32Bits",
       [](DataCopy& d) {
         const std::string group = "templates/groups/enemy_group.json";
         const Pointer points = d.Component(group, "PointGeneratorCircle") / "m_Points";
         d.Json(group)[points / 0] = {-2147483649LL, 0, 0};
         return Lines{In(group, (points / 0 / 0).to_string(),
                         "expected a coordinate from -100000 to 100000, found -2147483649")};
       }},
      {"EnemyFormationSlotFarAway",
       [](DataCopy& d) {
         const std::string group = "templates/groups/enemy_group.json";
         // 10000 passes the file limit of 100000 and is refused only by the rule on distance from
         // the centre, which is reported against the scene field that uses the template.
         d.Json(group)[d.Component(group, "PointGeneratorCircle") / "m_Points" / 5] = {10000, 0, 0};
         return Lines{In(kScene, "LevelGenerator.m_EnemyGroup",
                         "expected every slot of its m_Generator within 50 of its centre, found "
                         "slot 5 at (10000, 0, 0)")};
       }},
      {"ArmyFormationSlotFarAway",
       [](DataCopy& d) {
         const std::string army = "templates/groups/ally_group.json";
         // The owner name picks the distant formation, which the manager's template lists as
         // m_Generators/1. The slot is 60 from the centre, against a limit of 50.
         d.Json(army)[d.Component(army, "PointGeneratorDonut", "DistantFormation") / "m_Points" /
                      0] = {0, 0, -60};
         return Lines{In(kScene, "GameManager.m_AllyGroupPrefab",
                         "expected every slot of m_Generators/1 within 50 of its centre, found "
                         "slot 0 at (0, 0, -60)")};
       }},

      // The level run manager.
      {"NoGameManager",
       [](DataCopy& d) {
         // Rules that need a manager must stay quiet once it is missing; otherwise lines about its
         // fields would join this one.
         d.EraseObjectOf(kScene, "GameManager");
         return Lines{In(kScene, "GameManager", "expected one GameManager in the game scene")};
       }},
      {"OneBonus",
       [](DataCopy& d) {
         d.SetField(kScene, "GameManager", "m_Bonuses", json::array({"bonuses/HC_10.json"}));
         return Lines{In(kScene, "GameManager.m_Bonuses", "expected at least 2 bonuses, found 1")};
       }},
      {"AttackRadiusNegative",
       [](DataCopy& d) {
         d.SetField(kScene, "GameManager", "m_AttackRadius", -1.5);
         return Lines{
             In(kScene, "GameManager.m_AttackRadius", "expected a radius above 0, found -1.5")};
       }},
      {"ManagerWithoutUnitData",
       [](DataCopy& d) { return ManagerReference(d, "m_UnitData", "a UnitData"); }},
      {"ManagerWithoutProgression",
       [](DataCopy& d) { return ManagerReference(d, "m_ProgressionData", "a ProgressionData"); }},
      {"ManagerWithoutArmyTemplate",
       [](DataCopy& d) {
         return ManagerReference(d, "m_AllyGroupPrefab", "an AllyGroup template");
       }},
      {"ManagerWithoutCoinTemplate",
       [](DataCopy& d) {
         return ManagerReference(d, "m_SoftCurrencyPrefab", "a Currency template");
       }},
      {"ManagerWithoutGemTemplate",
       [](DataCopy& d) {
         return ManagerReference(d, "m_HardCurrencyPrefab", "a Currency template");
       }},

      // Environments.
      {"NoEnvironment",
       [](DataCopy& d) {
         // These have to be all the environments in the folder: one added to the shipped data must
         // be added here too, or an environment would remain and the line would not appear.
         for (const char* name : {"autumn", "desert", "meadow", "snow"})
           d.Remove(std::string("resources/Environments/") + name + ".json");
         return Lines{
             In("resources/Environments", "EnviroData", "expected at least one environment")};
       }},
      {"EnvironmentWithoutProps",
       [](DataCopy& d) {
         d.Set(kMeadow, "/m_PropPrefabs", json::array());
         return Lines{In(kMeadow, "m_PropPrefabs", "expected at least one prop template")};
       }},
      {"EnvironmentWithAnEmptyProp",
       [](DataCopy& d) {
         d.Set(kMeadow, "/m_PropPrefabs/0", nullptr);
         return Lines{In(kMeadow, "m_PropPrefabs/0", "expected a prop template, found null")};
       }},
      {"PropSpacingZero",
       [](DataCopy& d) {
         d.Set(kMeadow, "/m_PropOffset", 0);
         return Lines{In(kMeadow, "m_PropOffset", "expected a spacing above 0, found 0")};
       }},

      // Unit tables and templates.
      {"LifeTableShort",
       [](DataCopy& d) {
         d.Set(kUnits, "/m_CloseUnitLife", json::array({10}));
         // Allied and enemy units share the life table, so the longer of their two lists sets how
         // many entries it needs.
         const size_t levels = std::max(d.Json(kUnits)["m_CloseAllyUnits"].size(),
                                        d.Json(kUnits)["m_CloseEnemyUnits"].size());
         return Lines{In(kUnits, "m_CloseUnitLife",
                         "expected an entry for each of the " + std::to_string(levels) +
                             " template levels, found 1")};
       }},
      {"DamageTableEmpty",
       [](DataCopy& d) {
         d.Set(kUnits, "/m_DistantUnitDamage", json::array());
         const size_t levels = std::max(d.Json(kUnits)["m_DistantAllyUnits"].size(),
                                        d.Json(kUnits)["m_DistantEnemyUnits"].size());
         return Lines{In(kUnits, "m_DistantUnitDamage",
                         "expected an entry for each of the " + std::to_string(levels) +
                             " template levels, found 0")};
       }},
      {"LifeZero",
       [](DataCopy& d) {
         d.Set(kUnits, "/m_DistantUnitLife/1", 0);
         return Lines{In(kUnits, "m_DistantUnitLife/1", "expected a life above 0, found 0")};
       }},
      {"TemplateLevelOffItsPosition",
       [](DataCopy& d) {
         // m_Level counts from 0, so the second template in the list must hold 1. The quoted name
         // is that of the template's object, not of its file.
         return TemplateField(d, "templates/units/dino_lvl_2.json", "UnitAlly_Close", "m_Level", 0,
                              "m_CloseAllyUnits/1",
                              "template \"Dino_Lvl_2\": expected m_Level 1 (its position in the "
                              "list), found 0");
       }},
      {"OneAlliedTemplate",
       [](DataCopy& d) {
         d.Set(kUnits, "/m_DistantAllyUnits", json::array({"templates/units/archer_lvl_1.json"}));
         // With one template there is no higher level to merge into, so each archer would take a
         // slot. Keeping the army small stops a formation line from joining the expected one.
         SmallArmy(d, "hc_archer.json", "sc_archer.json");
         return Lines{In(kUnits, "m_DistantAllyUnits", "expected at least 2 templates, found 1")};
       }},
      {"EmptyTemplateEntry",
       [](DataCopy& d) {
         d.Set(kUnits, "/m_CloseEnemyUnits/2", nullptr);
         return Lines{In(kUnits, "m_CloseEnemyUnits/2", "expected a template, found null")};
       }},
      {"StrideZero",
       [](DataCopy& d) {
         return TemplateField(d, "templates/units/archer_lvl_1.json", "UnitAlly_Distant",
                              "m_FootprintsDistance", 0, "m_DistantAllyUnits/0",
                              "template \"Archer_Lvl_1\": expected m_FootprintsDistance above 0, "
                              "found 0");
       }},
      {"SlowdownNegative",
       [](DataCopy& d) {
         return TemplateField(d, "templates/units/enemy_close_lvl_1.json", "UnitEnemy_Close",
                              "m_SlowdownDistance", -1, "m_CloseEnemyUnits/0",
                              "template \"EnemyClose_Lvl_1\": expected m_SlowdownDistance above "
                              "0, found -1");
       }},
      {"DieDurationNegative",
       [](DataCopy& d) {
         return TemplateField(d, "templates/units/dino_lvl_1.json", "UnitAlly_Close",
                              "m_DieDuration", -0.5, "m_CloseAllyUnits/0",
                              "template \"Dino_Lvl_1\": expected m_DieDuration of 0 or more, "
                              "found -0.5");
       }},
      {"UnitWithoutCollider",
       [](DataCopy& d) {
         return TemplateField(d, "templates/units/enemy_distant_lvl_1.json", "UnitEnemy_Distant",
                              "m_Collider", nullptr, "m_DistantEnemyUnits/0",
                              "template \"EnemyDistant_Lvl_1\": expected m_Rigidbody, m_Collider "
                              "and m_LifeBarPrefab to be set");
       }},
      {"ArcherWithoutProjectile",
       [](DataCopy& d) {
         return TemplateField(d, "templates/units/archer_lvl_2.json", "UnitAlly_Distant",
                              "m_BulletPrefab", nullptr, "m_DistantAllyUnits/1",
                              "template \"Archer_Lvl_2\": expected m_BulletPrefab and "
                              "m_BulletSpot");
       }},
      {"ProjectileStandingStill",
       [](DataCopy& d) {
         // The changed arrow goes in as a new file that only this archer is pointed at. Editing
         // ally_arrow.json itself would bring a line for each unit that shoots it, as the next row
         // shows for the enemy arrow.
         json still = d.Json("templates/projectiles/ally_arrow.json");
         still[d.Component("templates/projectiles/ally_arrow.json", "Bullet") / "m_Speed"] = 0;
         d.Write("templates/projectiles/still_arrow.json", still);
         return TemplateField(d, "templates/units/archer_lvl_3.json", "UnitAlly_Distant",
                              "m_BulletPrefab", "templates/projectiles/still_arrow.json",
                              "m_DistantAllyUnits/2",
                              "template \"Archer_Lvl_3\": expected a projectile with m_Speed "
                              "above 0 and m_MinMaxHeight.x no larger than m_MinMaxHeight.y");
       }},
      {"ProjectileHeightsReversed",
       [](DataCopy& d) {
         // The lower height 3 is above the upper height 1. More than one unit may use this arrow,
         // so the row looks through the enemy list and expects a line for each that does, in list
         // order.
         d.SetField("templates/projectiles/enemy_arrow.json", "Bullet", "m_MinMaxHeight", {3, 1});
         Lines lines;
         const json& enemies = d.Json(kUnits)["m_DistantEnemyUnits"];
         for (size_t i = 0; i < enemies.size(); ++i) {
           // Loading unit files here adds to the copy's map while the enemies reference is still
           // in use, which does not disturb it, since map elements stay where they are.
           const std::string file = enemies[i];
           const json& unit = d.Json(file)[d.Component(file, "UnitEnemy_Distant")];
           if (unit["m_BulletPrefab"] == "templates/projectiles/enemy_arrow.json")
             lines.push_back(In(kUnits, "m_DistantEnemyUnits/" + std::to_string(i),
                                "template \"" + d.Json(file)["root"]["name"].get<std::string>() +
                                    "\": expected a projectile with m_Speed above 0 and "
                                    "m_MinMaxHeight.x no larger than m_MinMaxHeight.y"));
         }
         // Without this check, shipped data with no such unit would leave an empty list, and the
         // row would pass while testing nothing.
         EXPECT_FALSE(lines.empty()) << "no enemy shoots the enemy arrow";
         return lines;
       }},

      // Formation slots.
      {"EnemyGroupWithoutFormation",
       [](DataCopy& d) {
         d.SetField("templates/groups/enemy_group.json", "EnemyGroup", "m_Generator", nullptr);
         return Lines{In(kScene, "LevelGenerator.m_EnemyGroup",
                         "expected an enemy group template with its m_Generator")};
       }},
      // Up to 3 close units (two entries) and 1 distant unit.
      {"EnemyFormationTooSmall",
       [](DataCopy& d) {
         return EnemySlots(d, {1, 2}, {1, 4}, 2, 3);
       }},
      {"EnemyFormationTooSmallWhereBothPairsMeet",
       [](DataCopy& d) {
         // With equal pairs the draw is the shared end itself, 3, where the row above needed an
         // upper end of 4 to reach 3. Three units again make two entries, plus one distant.
         // Leaving the upper end out here would give 2 units, one entry, and ask for only 2 slots.
         return EnemySlots(d, {1, 3}, {1, 3}, 2, 3);
       }},
      {"CloseArmyFormationTooSmall",
       [](DataCopy& d) {
         ThreeUnitArmy(d, "hc_dino.json", "sc_dino.json");
         d.SetField("templates/groups/ally_group.json", "PointGeneratorCircle", "m_Points",
                    Slots(1), "CloseFormation");
         return Lines{ArmySlots(0, "close", "HC_Dino", "SC_Dino", 2, 1)};
       }},
      {"CloseArmyCountsEveryPurchaseOnTheMenu",
       [](DataCopy& d) {
         // The value stays 1, but each of the 2 steps bought on the menu adds a unit.
         d.Set(std::string(kHC) + "hc_dino.json", "/m_BaseValue", 1);
         d.Set(std::string(kHC) + "hc_dino.json", "/m_ValueOffset", 0);
         d.Set(std::string(kHC) + "hc_dino.json", "/m_MaxStep", 2);
         // No in-level purchase remains, so the army is 1 + 2 = 3 units: one merged pair and a
         // single, two entries against one slot.
         d.Set(std::string(kSC) + "sc_dino.json", "/m_MaxStep", 0);
         d.SetField("templates/groups/ally_group.json", "PointGeneratorCircle", "m_Points",
                    Slots(1), "CloseFormation");
         return Lines{ArmySlots(0, "close", "HC_Dino", "SC_Dino", 2, 1)};
       }},
      {"CloseArmyFormationJustLargeEnough",
       [](DataCopy& d) {
         // The same army needs 2 slots and gets 2. Together with the row that has 1 slot, this
         // fixes the limit exactly.
         ThreeUnitArmy(d, "hc_dino.json", "sc_dino.json");
         d.SetField("templates/groups/ally_group.json", "PointGeneratorCircle", "m_Points",
                    Slots(2), "CloseFormation");
         return Lines{};
       }},
      // Without a last step no army is the largest: the formation cannot be sized.
      {"EndlessInLevelUpgradeSizesNoArmy",
       [](DataCopy& d) {
         SmallArmy(d, "hc_dino.json", "sc_dino.json");
         // Must follow SmallArmy, which sets this maximum to 1. The formation is emptied as well,
         // so an attempt to size the army would show up as a line.
         d.Set(std::string(kSC) + "sc_dino.json", "/m_MaxStep", -1);
         d.SetField("templates/groups/ally_group.json", "PointGeneratorCircle", "m_Points",
                    json::array(), "CloseFormation");
         return Lines{};
       }},
      // Two distant templates leave six units as three level-1 units, where five would
      // never leave more than two.
      {"DistantArmyMergesByItsOwnTemplates",
       [](DataCopy& d) {
         ThreeUnitArmy(d, "hc_archer.json", "sc_archer.json");
         // Replaces the maximum of 1 from ThreeUnitArmy: a permanent value of 2 plus 4 purchases
         // is 6 units.
         d.Set(std::string(kSC) + "sc_archer.json", "/m_MaxStep", 4);
         json& distant = d.Json(kUnits)["m_DistantAllyUnits"];
         // Levels stop at 1 with two templates, so the three level-1 units stay apart. With a
         // third template two of them would merge into a level-2 unit, leaving 2 entries, which
         // the 2 slots would hold.
         distant.erase(distant.begin() + 2, distant.end());
         d.SetField("templates/groups/ally_group.json", "PointGeneratorDonut", "m_Points", Slots(2),
                    "DistantFormation");
         return Lines{ArmySlots(1, "distant", "HC_Archer", "SC_Archer", 3, 2)};
       }},
      {"DistantArmyFormationTooSmall",
       [](DataCopy& d) {
         ThreeUnitArmy(d, "hc_archer.json", "sc_archer.json");
         d.SetField("templates/groups/ally_group.json", "PointGeneratorDonut", "m_Points",
                    json::array(), "DistantFormation");
         return Lines{ArmySlots(1, "distant", "HC_Archer", "SC_Archer", 2, 0)};
       }},

      // The level generator.
      {"NoLevelGenerator",
       [](DataCopy& d) {
         d.EraseObjectOf(kScene, "LevelGenerator");
         return Lines{
             In(kScene, "LevelGenerator", "expected one LevelGenerator in the game scene")};
       }},
      {"GeneratorWithoutProgression",
       [](DataCopy& d) {
         return GeneratorField(d, "m_ProgressionData", nullptr, "expected a ProgressionData");
       }},
      {"GeneratorWithoutEnemyGroup",
       [](DataCopy& d) {
         return GeneratorField(d, "m_EnemyGroup", nullptr, "expected an EnemyGroup template");
       }},
      {"GeneratorWithoutChest",
       [](DataCopy& d) {
         return GeneratorField(d, "m_ChestPrefab", nullptr, "expected a Chest template");
       }},
      {"GeneratorWithoutGround",
       [](DataCopy& d) {
         return GeneratorField(d, "m_GroundRenderer", nullptr,
                               "expected the ground's MeshRenderer");
       }},
      {"RibbonWithoutRenderer",
       [](DataCopy& d) {
         // The ribbon template is still set on the generator; what is missing lies inside it, and
         // the line names the scene field that leads there.
         d.SetField("templates/level/ground_path.json", "LineRendererPlus", "m_MeshRenderer",
                    nullptr);
         return Lines{In(kScene, "LevelGenerator.m_GroundPathPrefab",
                         "expected a LineRendererPlus template whose m_MeshRenderer is set")};
       }},
      {"RibbonSpacingZero",
       [](DataCopy& d) {
         return GeneratorField(d, "m_GroundPathOffset", 0, "expected a spacing above 0, found 0");
       }},
      {"PathPointSpacingZero",
       [](DataCopy& d) {
         return GeneratorField(d, "m_PointOffset", 0, "expected a spacing above 0, found 0");
       }},
      {"PathWidthNegative",
       [](DataCopy& d) {
         return GeneratorField(d, "m_PathWidth", -2, "expected a width above 0, found -2");
       }},
      {"PropClearanceNegative",
       [](DataCopy& d) {
         return GeneratorField(d, "m_PropClearance", -1,
                               "expected a distance of 0 or more, found -1");
       }},
      {"ControlOffsetsReversed",
       [](DataCopy& d) {
         return GeneratorField(d, "m_ControlOffsetRange", {10, 4},
                               "expected the smallest offset first, found (10, 4)");
       }},
      {"ChestWithoutOpenState",
       [](DataCopy& d) {
         const std::string chest = "templates/level/chest.json";
         json& states = d.Json(chest)[d.Component(chest, "Animator") / "m_States"];
         // Renaming leaves the number of states unchanged, so it is the lookup by name that has to
         // fail. The loop works on references into the copy, so the edit is kept.
         for (json& state : states) {
           if (state["m_Name"] == "Open_chest")
             state["m_Name"] = "Opened";
         }
         return Lines{In(kScene, "LevelGenerator.m_ChestPrefab",
                         "expected a chest whose m_Animator has the state \"Open_chest\"")};
       }},
      {"ChestOpensInNoTime",
       [](DataCopy& d) {
         d.SetField("templates/level/chest.json", "Chest", "m_OpenDuration", 0);
         return Lines{In(kScene, "LevelGenerator.m_ChestPrefab",
                         "expected a chest whose m_OpenDuration is above 0, found 0")};
       }},

      // The upgrade catalogue.
      {"UpgradeWithoutKey",
       [](DataCopy& d) {
         const std::string heal = std::string(kSC) + "sc_heal.json";
         // One edit breaks two rules: the record has no key, and its folder no longer offers
         // SC_Heal. The record's line comes first.
         d.Set(heal, "/m_Key", "");
         return Lines{In(heal, "m_Key", "expected a key, found an empty text"),
                      In("resources/Incrementals/SC", "m_Key",
                         "expected an upgrade with the key \"SC_Heal\"")};
       }},
      {"UpgradeInTheWrongFolder",
       [](DataCopy& d) {
         const std::string archer = std::string(kHC) + "hc_archer.json";
         // The flag has to agree with the folder, false under HC. The record keeps its key, so the
         // folder still has the upgrade it must offer.
         d.Set(archer, "/m_IsSoftCurrency", true);
         return Lines{In(archer, "m_IsSoftCurrency", "expected false for a record of this folder")};
       }},
      {"PriceNegative",
       [](DataCopy& d) {
         return Upgrade(d, "sc_heal.json", "m_BasePrice", -5,
                        "expected a price of 0 or more, found -5");
       }},
      {"PriceFactorZero",
       [](DataCopy& d) {
         return Upgrade(d, "sc_heal.json", "m_Factor", 0, "expected a factor above 0, found 0");
       }},
      {"MaxStepBelowNone",
       [](DataCopy& d) {
         return Upgrade(d, "sc_heal.json", "m_MaxStep", -2,
                        "expected -1 (no maximum) or a step of 0 or more, found -2");
       }},
      {"UpgradeKeyTwice",
       [](DataCopy& d) {
         const std::string heal = std::string(kSC) + "sc_heal.json";
         const std::string twin = std::string(kSC) + "sc_heal_twin.json";
         // The twin differs only in its file name. The line is reported against the twin and names
         // the file whose key it repeats.
         d.Write(twin, d.Json(heal));
         return Lines{
             In(twin, "m_Key",
                "expected a key of no other upgrade, \"SC_Heal\" is also the key of " + heal)};
       }},
      {"NamedUpgradeMissing",
       [](DataCopy& d) {
         d.Remove(std::string(kHC) + "hc_archer.json");
         return Lines{In("resources/Incrementals/HC", "m_Key",
                         "expected an upgrade with the key \"HC_Archer\"")};
       }},
      {"NoIncrementalManager",
       [](DataCopy& d) {
         d.EraseObjectOf(kScene, "IncrementalManager");
         return Lines{
             In(kScene, "IncrementalManager", "expected one IncrementalManager in the game scene")};
       }},
      {"PanelWithoutButtonTemplate",
       [](DataCopy& d) {
         return ScreenReference(d, "IncrementalView", "m_ButtonPrefab",
                                "an IncrementalButton template");
       }},
      {"PanelWithoutCoinTutorial",
       [](DataCopy& d) {
         return ScreenReference(d, "IncrementalView", "m_CoinTuto", "an object");
       }},
      {"ButtonTemplateWithoutPrice",
       [](DataCopy& d) {
         // The field in the line follows the references from the view through its button template
         // to the empty text, though the edit is in the template's file.
         d.SetField("templates/ui/incremental_button.json", "IncrementalButton", "m_PriceText",
                    nullptr);
         return Lines{In(kScene, "IncrementalView.m_ButtonPrefab.m_PriceText",
                         "expected a Text, found none")};
       }},
      {"CounterWithoutText",
       [](DataCopy& d) { return ScreenReference(d, "CurrencyView", "m_SCText", "a Text"); }},

      // Screens.
      {"NoUIBinding",
       [](DataCopy& d) {
         // Erase takes away the component alone and leaves its object and children in place, so
         // the rest of the screens stays whole. EraseObjectOf would remove those as well.
         d.Erase(kScreens, d.Component(kScreens, "UIBinding"));
         return Lines{In(kScene, "UIBinding", "expected one UIBinding in the game scene")};
       }},
      {"NoProgressionView",
       [](DataCopy& d) {
         d.Erase(kScreens, d.Component(kScreens, "ProgressionView"));
         return Lines{
             In(kScene, "ProgressionView", "expected one ProgressionView in the game scene")};
       }},
      {"ViewWithoutCanvasGroup",
       [](DataCopy& d) { return ScreenReference(d, "MainMenuView", "m_Group", "a CanvasGroup"); }},
      {"MainMenuWithoutLevelText",
       [](DataCopy& d) { return ScreenReference(d, "MainMenuView", "m_LevelText", "a Text"); }},
      {"NoSaveProblemNotice",
       [](DataCopy& d) {
         d.Erase(kScreens, d.Component(kScreens, "SaveProblemNotice"));
         return Lines{
             In(kScene, "SaveProblemNotice", "expected one SaveProblemNotice in the game scene")};
       }},
      {"SaveProblemNoticeWithoutReason",
       [](DataCopy& d) { return ScreenReference(d, "SaveProblemNotice", "m_Reason", "a Text"); }},
      {"FailureWithoutLevelText",
       [](DataCopy& d) { return ScreenReference(d, "FailureView", "m_LevelText", "a Text"); }},
      {"SuccessWithoutPanelAnimator",
       [](DataCopy& d) {
         return ScreenReference(d, "SuccessView", "m_PanelAnimator", "an Animator");
       }},
      {"BonusViewWithoutReel",
       [](DataCopy& d) {
         return ScreenReference(d, "BonusView", "m_LeftScrolling", "a BonusScrolling");
       }},
      {"BonusViewWithoutButton",
       [](DataCopy& d) { return ScreenReference(d, "BonusView", "m_RightButton", "a Button"); }},
      {"ReelItemHeightZero",
       [](DataCopy& d) {
         // The owner name limits the edit to the left reel, so the right one keeps its height and
         // adds no line.
         d.SetField(kScreens, "BonusScrolling", "m_ItemHeight", 0, "LeftReel");
         return Lines{In(kScene, "BonusView.m_LeftScrolling.m_ItemHeight",
                         "expected an item height above 0, found 0")};
       }},
      {"ReelItemWithoutSunshaft",
       [](DataCopy& d) {
         // Both reels build from this one template, so a single edit gives two lines, left before
         // right.
         d.SetField("templates/ui/bonus_item.json", "BonusItem", "m_Sunshaft", nullptr);
         return Lines{In(kScene, "BonusView.m_LeftScrolling.m_ItemPrefab.m_Sunshaft",
                         "expected an object, found none"),
                      In(kScene, "BonusView.m_RightScrolling.m_ItemPrefab.m_Sunshaft",
                         "expected an object, found none")};
       }},
  };
  return rows;
}

// GoogleTest finds this through the namespace of Row. Without it, a failing test would print the
// parameter as raw bytes.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

class DataValidationTest : public ::testing::TestWithParam<Row> {
 protected:
  testsupport::SceneFixture world;
};

// The baseline for the rows: an untouched copy reports nothing, so lines seen there come from the
// row's own edit.
TEST(DataValidationShippedTest, TheShippedDataKeepsEveryRule) {
  testsupport::SceneFixture world;
  DataCopy copy;
  EXPECT_EQ(copy.Validate(), Lines{});
}

TEST_P(DataValidationTest, TheBrokenCopyGivesExactlyItsMessages) {
  DataCopy copy;
  // Has to run before Validate, which writes out the edits made here. Comparing whole vectors also
  // catches extra, missing and reordered lines.
  const Lines expected = GetParam().spoil(copy);
  EXPECT_EQ(copy.Validate(), expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, DataValidationTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
