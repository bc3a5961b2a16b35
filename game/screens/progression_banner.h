#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/canvas_group.h"

namespace game {

// The in-level screen's opening word: shown in full each time that screen comes up, held
// for m_HoldDuration, then faded away over m_FadeDuration, so that it never covers the
// fights that follow. Game time: it waits with the rest of the level in the coin tutorial.
class ProgressionBanner : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> m_Group;
  float m_HoldDuration = 1.5f;
  float m_FadeDuration = 0.5f;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnScreenShown();

  float m_ShownAt = 0;
};

}  // namespace game
