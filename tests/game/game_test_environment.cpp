#include <gtest/gtest.h>

#include "game/game_types.h"

namespace {

// Every game test may load data naming any of the game's types.
class GameTypes : public ::testing::Environment {
 public:
  void SetUp() override { game::RegisterGameTypes(engine::TypeRegistry::Global()); }
};

const auto* const kGameTypes = ::testing::AddGlobalTestEnvironment(new GameTypes);

}  // namespace
