/*
 * Puts the level number on the title screen and, when play is pressed, asks the shared FSMManager
 * for the GAME phase.
 */
#include "game/screens/main_menu_view.h"

#include <string>

#include "game/base/fsm_manager.h"

namespace game {

void MainMenuView::Visit(engine::FieldVisitor& v) {
  View::Visit(v);
  v.Field("m_LevelText", m_LevelText);
}

void MainMenuView::Show(int level) {
  View::Show();
  m_LevelText->SetText("LEVEL " + std::to_string(level));
}

void MainMenuView::OnPlayButton() {
  FSMManager::Instance()->ChangePhase(GamePhase::GAME);
}

}  // namespace game
