/*
 * Turns the phase changes raised by FSMManager into Show and Hide calls on the view singletons.
 * The main menu has two ways in: it opens at once when the gem tutorial is done, otherwise a
 * coroutine waits a second and then opens either the tutorial panel or, through ShowMainMenu
 * again, the usual menu.
 */
#include "game/screens/ui_binding.h"

#include "game/base/fsm_manager.h"
#include "game/base/save_manager.h"
#include "game/economy/currency_view.h"
#include "game/economy/incremental_view.h"
#include "game/screens/bonus_view.h"
#include "game/screens/failure_view.h"
#include "game/screens/main_menu_view.h"
#include "game/screens/progression_view.h"
#include "game/screens/success_view.h"

namespace game {

void UIBinding::Awake() {
  m_LevelIndex = SaveManager::Instance()->GetLevel();
  FSMManager::onGamePhaseChanged.Add(this, &UIBinding::OnGamePhaseChanged);
}

void UIBinding::OnDestroy() {
  // The event is static and can outlive this object, so a handler left in it would be called on a
  // destroyed binding.
  FSMManager::onGamePhaseChanged.Remove(this, &UIBinding::OnGamePhaseChanged);
}

void UIBinding::OnGamePhaseChanged(GamePhase oldPhase, GamePhase newPhase) {
  HideViewsOf(oldPhase);
  ShowViewsOf(newPhase);
}

void UIBinding::HideViewsOf(GamePhase phase) {
  switch (phase) {
    case GamePhase::MAIN_MENU:
      MainMenuView::Instance()->Hide();
      break;
    case GamePhase::GAME:
      IncrementalView::Instance()->Hide();
      ProgressionView::Instance()->Hide();
      break;
    // BONUS, SUCCESS and FAILURE have no case, so leaving them hides nothing from here.
    default:
      break;
  }
}

void UIBinding::ShowViewsOf(GamePhase phase) {
  switch (phase) {
    case GamePhase::MAIN_MENU:
      ShowMainMenu();
      break;
    case GamePhase::GAME:
      ProgressionView::Instance()->Show();
      break;
    case GamePhase::BONUS:
      BonusView::Instance()->Show();
      break;
    case GamePhase::SUCCESS:
      SuccessView::Instance()->Show(m_LevelIndex);
      break;
    case GamePhase::FAILURE:
      FailureView::Instance()->Show(m_LevelIndex);
      break;
    default:
      break;
  }
}

void UIBinding::ShowMainMenu() {
  const SaveManager* save = SaveManager::Instance();
  if (save->IsHCTutoDone()) {
    MainMenuView::Instance()->Show(save->GetLevel());
    IncrementalView::Instance()->Show();
  } else {
    StartCoroutine(WaitAndShowHCTuto());
  }
  // Runs on both branches, so the currency is already shown while the tutorial coroutine is still
  // waiting.
  CurrencyView::Instance()->Show();
}

engine::Routine UIBinding::WaitAndShowHCTuto() {
  co_await engine::WaitForSeconds{1};
  // A tutorial the player's gems cannot complete is skipped: the menu shows as usual.
  if (SaveManager::Instance()->IsHCTutoDone()) {
    // The check just passed sends ShowMainMenu down its first branch, so this does not start
    // another wait.
    ShowMainMenu();
    co_return;
  }
  IncrementalView* panel = IncrementalView::Instance();
  panel->Show();
  panel->EnableGemTuto(true);
  CurrencyView::Instance()->ChangeHCParent(panel->transform());
}

}  // namespace game
