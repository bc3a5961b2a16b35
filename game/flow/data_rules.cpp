/*
 * Loads every data file, then checks the sprites and builds the boot scene, adding problems to one
 * shared report. Only if that report is still empty does it build the game scene and pass it to
 * the rules of each subsystem.
 */
#include "game/flow/data_rules.h"

#include "game/economy/economy_data_rules.h"
#include "game/level/level_data_rules.h"
#include "game/screens/screens_data_rules.h"
#include "platform/assets/asset_database.h"
#include "platform/render/sprite_artwork.h"

namespace game {

void CheckGameData(const engine::Scene& gameScene, engine::DataReport& report) {
  CheckFlowData(gameScene, report);
  CheckCombatData(gameScene, report);
  CheckLevelData(gameScene, report);
  CheckEconomyData(gameScene, report);
  CheckScreensData(gameScene, report);
}

int ValidateData(engine::DataReport& report) {
  int files = engine::LoadEveryDataFile(report);
  engine::SpriteArtwork::CheckLoadedSprites(report);
  // The game starts from the boot scene; without it nothing else is ever played.
  try {
    engine::Scene boot("Boot", 0, false);
    engine::AssetDatabase::BuildScene(boot, "Boot");
  } catch (const engine::DataError& error) {
    // An error that carries no pointer is filed under "/", so the entry still names a place in the
    // file.
    report.Add(error.file(), error.pointer().empty() ? "/" : error.pointer(), error.problem());
  }
  // The rules below read loaded assets and a built scene, so earlier problems end the run here,
  // with the file count still returned.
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
