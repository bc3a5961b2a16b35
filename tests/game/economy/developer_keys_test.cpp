/*
 * Presses keys in the loaded game scene and checks the saved balances and the counters on screen.
 * The switch for the keys is a static of GameManager, so each test sets it before pressing and the
 * teardown turns it off for whatever runs next.
 */
#include <gtest/gtest.h>

#include "game/base/save_manager.h"
#include "game/economy/currency_view.h"
#include "game/flow/game_manager.h"
#include "platform/input/input.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/text.h"
#include "support/scene_fixture.h"

namespace {

class DeveloperKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The preferences open in a temporary folder before the scene loads, so the game starts from
    // an empty save.
    engine::Preferences::Open(save.File("prefs.sqlite"));
    world.Load("Game");
    world.Step();
  }
  void TearDown() override {
    game::GameManager::developerKeys = false;
    // Teardown runs before the members are destroyed, so the file is closed while its folder still
    // exists.
    engine::Preferences::Close();
  }
  // Queued input needs a step to be seen. The release gets its own step, so no key stays held into
  // the next press.
  void Press(engine::KeyCode key) {
    engine::Input::QueueKeyDown(key);
    world.Step();
    engine::Input::QueueKeyUp(key);
    world.Step();
  }

  testsupport::TempDir save;
  testsupport::SceneFixture world;
};

TEST_F(DeveloperKeysTest, SAndHAddAHundredOnTheMainMenuAndShowItAtOnce) {
  game::GameManager::developerKeys = true;
  game::SaveManager* progress = game::SaveManager::Instance();
  // The starting balances are read, not assumed, so the test holds whatever a new save begins
  // with.
  const int coins = progress->GetSoftCurrency();
  const int gems = progress->GetHardCurrency();
  Press(engine::KeyCode::S);
  Press(engine::KeyCode::H);
  EXPECT_EQ(progress->GetSoftCurrency(), coins + 100);
  EXPECT_EQ(progress->GetHardCurrency(), gems + 100);
  game::CurrencyView* counters = game::CurrencyView::Instance();
  EXPECT_EQ(counters->m_SCText->text(), std::to_string(coins + 100));
  EXPECT_EQ(counters->m_HCText->text(), std::to_string(gems + 100));
}

TEST_F(DeveloperKeysTest, WithoutDeveloperKeysTheKeysDoNothing) {
  game::GameManager::developerKeys = false;
  const int coins = game::SaveManager::Instance()->GetSoftCurrency();
  Press(engine::KeyCode::S);
  EXPECT_EQ(game::SaveManager::Instance()->GetSoftCurrency(), coins);
}

}  // namespace
