#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace game {

// Tells the player, on the menu, that this session's progress will not be kept. A write
// can fail at any moment, so the notice keeps watching until it has something to say.
class SaveProblemNotice : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> m_Panel;
  engine::Ref<engine::Text> m_Reason;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  bool IsShown() const { return m_Shown; }

 private:
  void ShowOnceAProblemArises();

  bool m_Shown = false;
};

}  // namespace game
