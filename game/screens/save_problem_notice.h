#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace game {

// Tells the player, on the menu, that this session's progress is not being kept. A write
// can fail at any moment and the next can succeed, so the notice follows the save problem
// for as long as it is there.
class SaveProblemNotice : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> m_Panel;
  engine::Ref<engine::Text> m_Reason;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  bool IsShown() const { return m_Shown; }

 private:
  void FollowTheSaveProblem();

  bool m_Shown = false;
  std::string m_Cause;  // the one shown, empty while none is
};

}  // namespace game
