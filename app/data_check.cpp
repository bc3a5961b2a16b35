/*
 * Points the asset database at a folder and reports what is wrong with its data; CheckDataFolder
 * turns the outcome into an exit code.
 */
#include "app/data_check.h"

#include <ostream>

#include "game/flow/data_rules.h"
#include "game/game_types.h"
#include "platform/assets/asset_database.h"
#include "platform/math/random.h"

namespace app {

int UseSoundDataFolder(const std::string& dataDir, std::ostream& problems) {
  game::RegisterGameTypes(engine::TypeRegistry::Global());
  engine::DataReport report;
  int files = 0;
  // Checks may draw from the shared generator; a seeded run must not notice them.
  const engine::RandomState seeded = engine::Random::State();
  try {
    engine::AssetDatabase::SetRoot(dataDir);
    files = game::ValidateData(report);
  } catch (const engine::DataError& error) {
    // An error that cuts the check short joins the report, so it prints like the others.
    report.Add(error.file(), error.pointer(), error.problem());
  }
  // Reached on both paths, with or without an error.
  engine::Random::SetState(seeded);
  report.Print(problems);
  return report.ok() ? files : -1;
}

int CheckDataFolder(const std::string& dataDir, std::ostream& out) {
  int files = UseSoundDataFolder(dataDir, out);
  if (files < 0)
    return 2;
  out << "data ok: " << files << " files in " << dataDir << " load and keep the game's rules\n";
  return 0;
}

}  // namespace app
