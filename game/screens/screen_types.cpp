/*
 * Registers the screen components by name and ties button operations to their methods. Components
 * go into the registry passed in, while click operations go through the static ClickHandlers::Add.
 */
#include "game/screens/screen_types.h"

#include "game/screens/bonus_item.h"
#include "game/screens/bonus_scrolling.h"
#include "game/screens/bonus_view.h"
#include "game/screens/demo.h"
#include "game/screens/earnings_tally.h"
#include "game/screens/failure_view.h"
#include "game/screens/main_menu_view.h"
#include "game/screens/progression_banner.h"
#include "game/screens/progression_view.h"
#include "game/screens/save_problem_notice.h"
#include "game/screens/success_view.h"
#include "game/screens/ui_binding.h"
#include "platform/ui/click_handlers.h"

namespace game {

void RegisterScreenTypes(engine::TypeRegistry& registry) {
  // The names are strings of their own, so renaming a class leaves its registered name unchanged.
  registry.AddComponent<UIBinding>("UIBinding");
  registry.AddComponent<MainMenuView>("MainMenuView");
  registry.AddComponent<ProgressionView>("ProgressionView");
  registry.AddComponent<ProgressionBanner>("ProgressionBanner");
  registry.AddComponent<SaveProblemNotice>("SaveProblemNotice");
  registry.AddComponent<SuccessView>("SuccessView");
  registry.AddComponent<EarningsTally>("EarningsTally");
  registry.AddComponent<FailureView>("FailureView");
  registry.AddComponent<BonusView>("BonusView");
  registry.AddComponent<BonusScrolling>("BonusScrolling");
  registry.AddComponent<BonusItem>("BonusItem");
  registry.AddComponent<Demo>("Demo");
  // Each operation is added under a view type as well as a name, so the two end screens can both
  // have an OnContinueButton.
  engine::ClickHandlers::Add<MainMenuView>("OnPlayButton", &MainMenuView::OnPlayButton);
  engine::ClickHandlers::Add<SuccessView>("OnContinueButton", &SuccessView::OnContinueButton);
  // FailureView inherits this method from LevelEndView, so its address has the base class's member
  // type; the explicit template argument names the view itself.
  engine::ClickHandlers::Add<FailureView>("OnContinueButton", &FailureView::OnContinueButton);
  engine::ClickHandlers::Add<BonusView>("OnLeftChoice", &BonusView::OnLeftChoice);
  engine::ClickHandlers::Add<BonusView>("OnRightChoice", &BonusView::OnRightChoice);
  engine::ClickHandlers::Add<Demo>("OnLaunchButton", &Demo::OnLaunchButton);
}

}  // namespace game
