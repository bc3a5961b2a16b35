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

void CheckAbove0(const LevelGenerator& _Generator, const char* _Name, float _Value,
                 const char* _What, DataReport& _Report) {
  if (!(_Value > 0))
    _Report.Add(_Generator.DataFile(), Field(_Name),
                std::string("expected ") + _What + " above 0, found " + DataReport::Number(_Value));
}

void CheckChest(const LevelGenerator& _Generator, const Chest& _Chest, DataReport& _Report) {
  const std::string field = Field("m_ChestPrefab");
  if (!_Chest.m_Animator || !_Chest.m_Animator->HasState(Chest::c_OpenState))
    _Report.Add(_Generator.DataFile(), field,
                std::string("expected a chest whose m_Animator has the state \"") +
                    Chest::c_OpenState + "\"");
  if (!(_Chest.m_OpenDuration > 0))
    _Report.Add(_Generator.DataFile(), field,
                "expected a chest whose m_OpenDuration is above 0, found " +
                    DataReport::Number(_Chest.m_OpenDuration));
}

}  // namespace

void CheckLevelGenerator(const LevelGenerator& _Generator, DataReport& _Report) {
  const std::string file = _Generator.DataFile();
  if (!_Generator.m_ProgressionData)
    _Report.Add(file, Field("m_ProgressionData"), "expected a ProgressionData");
  if (!_Generator.m_EnemyGroup)
    _Report.Add(file, Field("m_EnemyGroup"), "expected an EnemyGroup template");
  if (!_Generator.m_ChestPrefab)
    _Report.Add(file, Field("m_ChestPrefab"), "expected a Chest template");
  if (!_Generator.m_GroundRenderer)
    _Report.Add(file, Field("m_GroundRenderer"), "expected the ground's MeshRenderer");
  if (!_Generator.m_GroundPathPrefab || !_Generator.m_GroundPathPrefab->m_MeshRenderer)
    _Report.Add(file, Field("m_GroundPathPrefab"),
                "expected a LineRendererPlus template whose m_MeshRenderer is set");
  CheckAbove0(_Generator, "m_GroundPathOffset", _Generator.m_GroundPathOffset, "a spacing",
              _Report);
}

void CheckPropTemplates(const EnviroData& _Enviro, DataReport& _Report) {
  for (size_t i = 0; i < _Enviro.m_PropPrefabs.size(); ++i) {
    if (!_Enviro.m_PropPrefabs[i])
      _Report.Add(_Enviro.path(), "m_PropPrefabs/" + std::to_string(i),
                  "expected a prop template, found null");
  }
}

void CheckLevelEnviro(const EnviroData* _Enviro, DataReport& _Report) {
  if (!_Enviro) {
    _Report.Add(std::string("resources/") + LevelGenerator::c_EnviroResourcePath, "EnviroData",
                "expected at least one environment");
    return;
  }
  if (!(_Enviro->m_PropOffset > 0))
    _Report.Add(_Enviro->path(), "m_PropOffset",
                "expected a spacing above 0, found " + DataReport::Number(_Enviro->m_PropOffset));
  if (_Enviro->m_PropPrefabs.empty())
    _Report.Add(_Enviro->path(), "m_PropPrefabs", "expected at least one prop template");
  CheckPropTemplates(*_Enviro, _Report);
}

void CheckLevelData(const engine::Scene& _GameScene, DataReport& _Report) {
  const LevelGenerator* generator = _GameScene.FindObjectOfType<LevelGenerator>();
  if (!generator) {
    _Report.Add("scenes/" + _GameScene.name() + ".json", "LevelGenerator",
                "expected one LevelGenerator in the game scene");
    return;
  }
  CheckLevelGenerator(*generator, _Report);
  CheckAbove0(*generator, "m_PointOffset", generator->m_PointOffset, "a spacing", _Report);
  CheckAbove0(*generator, "m_PathWidth", generator->m_PathWidth, "a width", _Report);
  if (!(generator->m_PropClearance >= 0))
    _Report.Add(generator->DataFile(), Field("m_PropClearance"),
                "expected a distance of 0 or more, found " +
                    DataReport::Number(generator->m_PropClearance));
  const engine::Vector2 range = generator->m_ControlOffsetRange;
  if (range.x > range.y)
    _Report.Add(generator->DataFile(), Field("m_ControlOffsetRange"),
                "expected the smallest offset first, found (" + DataReport::Number(range.x) + ", " +
                    DataReport::Number(range.y) + ")");
  if (generator->m_ChestPrefab)
    CheckChest(*generator, *generator->m_ChestPrefab, _Report);
  const std::vector<EnviroData*> enviros =
      engine::AssetDatabase::LoadAll<EnviroData>(LevelGenerator::c_EnviroResourcePath);
  if (enviros.empty())
    CheckLevelEnviro(nullptr, _Report);
  for (const EnviroData* enviro : enviros)
    CheckLevelEnviro(enviro, _Report);
}

}  // namespace game
