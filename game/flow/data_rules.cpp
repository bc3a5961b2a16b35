#include "game/flow/data_rules.h"

#include "platform/assets/asset_database.h"

namespace game {

void CheckGameData(const engine::Scene& gameScene, engine::DataReport& report) {
  CheckFlowData(gameScene, report);
}

int ValidateData(engine::DataReport& report) {
  int files = engine::LoadEveryDataFile(report);
  if (!report.ok())
    return files;
  engine::Scene gameScene("Game", 1, false);
  try {
    engine::AssetDatabase::BuildScene(gameScene, "Game");
  } catch (const engine::DataError& error) {
    report.Add(error.file(), error.pointer(), error.problem());
    return files;
  }
  CheckGameData(gameScene, report);
  return files;
}

}  // namespace game
