#pragma once

#include "game/base/view.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace game {

// The level's title screen with the play button.
class MainMenuView : public View<MainMenuView> {
 public:
  engine::Ref<engine::Text> m_LevelText;

  void Visit(engine::FieldVisitor& v) override;

  using View::Show;
  void Show(int level);
  void OnPlayButton();
};

}  // namespace game
