/*
 * Loads the game's screens at 1080 by 1920 and compares where their buttons end up on screen. The
 * buttons found in the scene must lie inside that screen and be large enough to tap, and the
 * upgrade buttons must overlap neither the play button nor one another. The screen size is set
 * first, then the screens are loaded, the upgrade records registered and the row laid out again,
 * so that the rects are read from a finished layout.
 */
#include <gtest/gtest.h>

#include "game/economy/incremental_button.h"
#include "game/economy/incremental_data.h"
#include "game/economy/incremental_manager.h"
#include "game/economy/incremental_view.h"
#include "game/screens/main_menu_view.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "support/game_stage.h"
#include "support/screen_rects.h"

using namespace game;

namespace {

using testsupport::Inside;
using testsupport::Overlap;

engine::Rect ScreenRectOf(const engine::Component& component) {
  return testsupport::ScreenRectOf(component.transform());
}

// The shipped screens on a portrait phone: every button on screen, the upgrade row clear
// of the play button.
TEST(ScreensLayoutTest, EveryButtonFitsAPortraitScreenAndTheUpgradeRowLeavesThePlayButtonFree) {
  testsupport::GameStage stage;
  engine::Screen::width = 1080;
  engine::Screen::height = 1920;
  stage.LoadScreens();
  IncrementalView& panel = *IncrementalView::Instance();
  // These records fill the upgrade row, and the check for three buttons further down counts on
  // them.
  for (IncrementalData* record :
       engine::AssetDatabase::LoadAll<IncrementalData>(IncrementalManager::c_SCResourcePath))
    panel.RegisterIncremental(record);
  stage.world.Step();
  // Lays the row out at once, so the rects read below already include the buttons just registered.
  panel.m_ButtonContainer->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()->Rebuild();

  const engine::Rect screen{0, 0, 1080, 1920};
  for (const engine::Button* button : stage.world.scene().FindObjectsOfType<engine::Button>()) {
    const engine::Rect rect = ScreenRectOf(*button);
    EXPECT_TRUE(Inside(rect, screen)) << button->gameObject()->name();
    EXPECT_GT(rect.width, 80) << button->gameObject()->name();
    EXPECT_GT(rect.height, 80) << button->gameObject()->name();
  }
  const engine::Button& play = *MainMenuView::Instance()
                                    ->transform()
                                    ->Find("PlayButton")
                                    ->gameObject()
                                    ->GetComponent<engine::Button>();
  const auto& buttons = panel.Buttons();
  // Fatal, because with an empty row the overlap loop would pass without comparing anything.
  ASSERT_EQ(buttons.size(), 3u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const engine::Rect rect = ScreenRectOf(*buttons[i]);
    EXPECT_FALSE(Overlap(rect, ScreenRectOf(play))) << i;
    // Starting at i + 1 compares each pair once: 0 and 1, 0 and 2, 1 and 2.
    for (size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(Overlap(rect, ScreenRectOf(*buttons[j]))) << i << " and " << j;
  }
}

}  // namespace
