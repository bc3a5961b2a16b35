/*
 * Checks the level's designer data and records each problem in a DataReport as file, field and
 * message. The checks return nothing, so the caller decides what a problem means.
 * CheckLevelGenerator and CheckLevelEnviro serve two callers: LevelGenerator::Awake runs them
 * before it builds, and CheckLevelData runs them together with further rules on the scene, the
 * chest and every environment.
 */
#include "game/level/level_data_rules.h"

#include <string>

#include "game/base/enviro_data.h"
#include "game/combat/enemy_group.h"
#include "game/level/chest.h"
#include "game/level/level_generator.h"
#include "game/level/line_renderer_plus.h"
#include "platform/assets/asset_database.h"

namespace game {
namespace {

using engine::DataReport;

std::string Field(const char* name) {
  return std::string("LevelGenerator.") + name;
}

void CheckAbove0(const LevelGenerator& generator, const char* name, float value, const char* what,
                 DataReport& report) {
  // The comparison is negated so that NaN is reported too; a test for value <= 0 would let it
  // pass.
  if (!(value > 0))
    report.Add(generator.DataFile(), Field(name),
               std::string("expected ") + what + " above 0, found " + DataReport::Number(value));
}

// Problems are reported under m_ChestPrefab, the generator field that leads to the chest. The
// caller tests for a missing chest first.
void CheckChest(const LevelGenerator& generator, const Chest& chest, DataReport& report) {
  const std::string field = Field("m_ChestPrefab");
  // This is the state that Chest::Pose plays.
  if (!chest.m_Animator || !chest.m_Animator->HasState(Chest::c_OpenState))
    report.Add(generator.DataFile(), field,
               std::string("expected a chest whose m_Animator has the state \"") +
                   Chest::c_OpenState + "\"");
  // Chest::OpenCoroutine divides by this duration. A negative one would make t fall instead of
  // rise, and its loop would never reach 1.
  if (!(chest.m_OpenDuration > 0))
    report.Add(generator.DataFile(), field,
               "expected a chest whose m_OpenDuration is above 0, found " +
                   DataReport::Number(chest.m_OpenDuration));
}

}  // namespace

void CheckLevelGenerator(const LevelGenerator& generator, DataReport& report) {
  const std::string file = generator.DataFile();
  if (!generator.m_ProgressionData)
    report.Add(file, Field("m_ProgressionData"), "expected a ProgressionData");
  if (!generator.m_EnemyGroup)
    report.Add(file, Field("m_EnemyGroup"), "expected an EnemyGroup template");
  if (!generator.m_ChestPrefab)
    report.Add(file, Field("m_ChestPrefab"), "expected a Chest template");
  if (!generator.m_GroundRenderer)
    report.Add(file, Field("m_GroundRenderer"), "expected the ground's MeshRenderer");
  // The ribbon's material is set through this renderer before LineRendererPlus::Generate gets to
  // look one up, so the template must already carry it.
  if (!generator.m_GroundPathPrefab || !generator.m_GroundPathPrefab->m_MeshRenderer)
    report.Add(file, Field("m_GroundPathPrefab"),
               "expected a LineRendererPlus template whose m_MeshRenderer is set");
  // CreateGroundPath advances by this spacing, so 0 would keep its loop at the same distance
  // forever.
  CheckAbove0(generator, "m_GroundPathOffset", generator.m_GroundPathOffset, "a spacing", report);
}

void CheckPropTemplates(const EnviroData& enviro, DataReport& report) {
  for (size_t i = 0; i < enviro.m_PropPrefabs.size(); ++i) {
    // The index goes into the field name, so an empty third entry is reported as
    // "m_PropPrefabs/2". CreateProps dereferences whichever entry it draws.
    if (!enviro.m_PropPrefabs[i])
      report.Add(enviro.path(), "m_PropPrefabs/" + std::to_string(i),
                 "expected a prop template, found null");
  }
}

void CheckLevelEnviro(const EnviroData* enviro, DataReport& report) {
  if (!enviro) {
    report.Add(std::string("resources/") + LevelGenerator::c_EnviroResourcePath, "EnviroData",
               "expected at least one environment");
    return;
  }
  // CreateAllProps advances by this spacing along the path.
  if (!(enviro->m_PropOffset > 0))
    report.Add(enviro->path(), "m_PropOffset",
               "expected a spacing above 0, found " + DataReport::Number(enviro->m_PropOffset));
  if (enviro->m_PropPrefabs.empty())
    report.Add(enviro->path(), "m_PropPrefabs", "expected at least one prop template");
  CheckPropTemplates(*enviro, report);
}

void CheckLevelData(const engine::Scene& gameScene, DataReport& report) {
  const LevelGenerator* generator = gameScene.FindObjectOfType<LevelGenerator>();
  if (!generator) {
    report.Add("scenes/" + gameScene.name() + ".json", "LevelGenerator",
               "expected one LevelGenerator in the game scene");
    return;
  }
  CheckLevelGenerator(*generator, report);
  CheckAbove0(*generator, "m_PointOffset", generator->m_PointOffset, "a spacing", report);
  CheckAbove0(*generator, "m_PathWidth", generator->m_PathWidth, "a width", report);
  if (!(generator->m_PropClearance >= 0))
    report.Add(generator->DataFile(), Field("m_PropClearance"),
               "expected a distance of 0 or more, found " +
                   DataReport::Number(generator->m_PropClearance));
  const engine::Vector2 range = generator->m_ControlOffsetRange;
  // Equal bounds pass: (2, 2) gives every bend the same swing.
  if (range.x > range.y)
    report.Add(generator->DataFile(), Field("m_ControlOffsetRange"),
               "expected the smallest offset first, found (" + DataReport::Number(range.x) + ", " +
                   DataReport::Number(range.y) + ")");
  // A missing chest has already been reported by CheckLevelGenerator.
  if (generator->m_ChestPrefab)
    CheckChest(*generator, *generator->m_ChestPrefab, report);
  const std::vector<EnviroData*> enviros =
      engine::AssetDatabase::LoadAll<EnviroData>(LevelGenerator::c_EnviroResourcePath);
  // Passing null once records that no environment was found; the loop below then has nothing to
  // visit.
  if (enviros.empty())
    CheckLevelEnviro(nullptr, report);
  for (const EnviroData* enviro : enviros)
    CheckLevelEnviro(enviro, report);
}

}  // namespace game
