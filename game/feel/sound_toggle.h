#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace game {

// The main menu's switch for sound and music; its label says what is on now.
class SoundToggle : public engine::Behaviour {
 public:
  static constexpr const char* c_OnText = "SOUND ON";
  static constexpr const char* c_OffText = "SOUND OFF";

  engine::Ref<engine::Text> m_Label;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;

  void OnSoundButton();

 private:
  void ShowState();
};

}  // namespace game
