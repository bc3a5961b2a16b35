#pragma once

#include <string>

#include "game/base/view.h"
#include "platform/anim/animator.h"
#include "platform/core/ref.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/text.h"

namespace game {

// What the success and the failure screens share: the level just played, an entrance
// animation, and a continue button that reloads the game scene (the saved level decides
// whether that is the next level or the same one again).
template <class T>
class LevelEndView : public View<T> {
 public:
  static constexpr const char* c_GameSceneName = "Game";
  static constexpr const char* c_PlayTrigger = "Play";

  engine::Ref<engine::Text> m_LevelText;
  engine::Ref<engine::Animator> m_PanelAnimator;
  engine::Ref<engine::Animator> m_ButtonAnimator;

  void Visit(engine::FieldVisitor& v) override {
    View<T>::Visit(v);
    v.Field("m_LevelText", m_LevelText);
    v.Field("m_PanelAnimator", m_PanelAnimator);
    v.Field("m_ButtonAnimator", m_ButtonAnimator);
  }

  using View<T>::Show;
  void Show(int levelIndex) {
    View<T>::Show();
    m_LevelText->SetText("LEVEL " + std::to_string(levelIndex));
    m_PanelAnimator->SetTrigger(c_PlayTrigger);
    m_ButtonAnimator->SetTrigger(c_PlayTrigger);
  }

  void OnContinueButton() { engine::SceneManager::LoadScene(c_GameSceneName); }
};

}  // namespace game
