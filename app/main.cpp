/*
 * Parses the command line, then either checks the data folder or runs the game, returning that
 * step's exit code.
 */
#include <iostream>

#include "app/data_check.h"
#include "app/game_session.h"
#include "app/run_options.h"

int main(int argc, char** argv) {
  app::RunOptions options;
  if (auto exitCode = app::ParseCommandLine(argc, argv, options, std::cout, std::cerr))
    return *exitCode;
  if (options.validateData)
    return app::CheckDataFolder(options.dataDir, std::cout);
  return app::RunGame(options);
}
