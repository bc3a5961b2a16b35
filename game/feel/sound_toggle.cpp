/*
 * Flips the saved mute choice on a press and rewrites the label from what is stored, so the two
 * agree.
 */
#include "game/feel/sound_toggle.h"

#include "game/feel/sound_preference.h"
#include "platform/assets/field_visitor.h"

namespace game {

void SoundToggle::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Label", m_Label);
}

void SoundToggle::Awake() {
  ShowState();
}

void SoundToggle::OnSoundButton() {
  SoundPreference::SetMuted(!SoundPreference::IsMuted());
  ShowState();
}

void SoundToggle::ShowState() {
  // Without a label the switch still works.
  if (m_Label)
    m_Label->SetText(SoundPreference::IsMuted() ? c_OffText : c_OnText);
}

}  // namespace game
