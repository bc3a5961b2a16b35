/*
 * Opens the upgrade panel through its shared instance on scene start.
 */
#include "game/economy/demo_incrementals.h"

#include "game/economy/incremental_view.h"

namespace game {

void Demo_Incrementals::Start() {
  IncrementalView::Instance()->Show();
}

}  // namespace game
