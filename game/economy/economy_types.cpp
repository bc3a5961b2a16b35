/*
 * Registers the economy classes under the names by which data refers to them, with upgrade records
 * as an asset and the rest as components. It also binds the button's tap method to its click name.
 */
#include "game/economy/economy_types.h"

#include "game/economy/currency.h"
#include "game/economy/currency_view.h"
#include "game/economy/demo_incrementals.h"
#include "game/economy/incremental_button.h"
#include "game/economy/incremental_data.h"
#include "game/economy/incremental_manager.h"
#include "game/economy/incremental_view.h"
#include "game/economy/tutorial_pointer.h"
#include "platform/ui/click_handlers.h"

namespace game {

void RegisterEconomyTypes(engine::TypeRegistry& registry) {
  registry.AddAsset<IncrementalData>("IncrementalData");
  registry.AddComponent<IncrementalManager>("IncrementalManager");
  registry.AddComponent<IncrementalView>("IncrementalView");
  registry.AddComponent<TutorialPointer>("TutorialPointer");
  registry.AddComponent<IncrementalButton>("IncrementalButton");
  registry.AddComponent<Currency>("Currency");
  registry.AddComponent<CurrencyView>("CurrencyView");
  registry.AddComponent<Demo_Incrementals>("Demo_Incrementals");
  // The click name is looked up as text, so it must stay the same as the one the button data uses,
  // even if the method is renamed.
  engine::ClickHandlers::Add<IncrementalButton>("OnButtonTap", &IncrementalButton::OnButtonTap);
}

}  // namespace game
