#include "app/data_check.h"

#include <ostream>

#include "game/flow/data_rules.h"
#include "game/game_types.h"
#include "platform/assets/asset_database.h"

namespace app {

int CheckDataFolder(const std::string& dataDir, std::ostream& out) {
  game::RegisterGameTypes(engine::TypeRegistry::Global());
  engine::DataReport report;
  int files = 0;
  try {
    engine::AssetDatabase::SetRoot(dataDir);
    files = game::ValidateData(report);
  } catch (const engine::DataError& error) {
    report.Add(error.file(), error.pointer(), error.problem());
  }
  if (!report.ok()) {
    report.Print(out);
    return 2;
  }
  out << "data ok: " << files << " files in " << dataDir << " load and keep the game's rules\n";
  return 0;
}

}  // namespace app
