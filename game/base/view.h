#pragma once

#include <string>

#include "game/base/singleton_mb.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/event/event.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/ui/canvas_group.h"

namespace game {

// Base of every screen and panel: shows and hides one canvas group by a linear fade of its
// alpha in game time. The view stays inert (no taps, no pointer hits) while any fade runs
// and becomes usable only when a fade-in has completed and it has been on screen for
// m_TapGuardDuration real seconds, so that taps aimed at the screen before it (a burst on
// CONTINUE, taps during the level) do not land on it. Until the program's first press no
// tap can be in flight: views shown then appear at once and are usable at once.
template <class T>
class View : public SingletonMB<T> {
 public:
  using StateEvent = engine::Event<>;
  // One set per concrete view type.
  static inline StateEvent OnShow;
  static inline StateEvent OnHide;
  static inline StateEvent OnTransitionFinished;

  float m_FadeInDuration = 0.3f;
  float m_FadeOutDuration = 0.3f;
  float m_TapGuardDuration = 0;
  engine::Ref<engine::CanvasGroup> m_Group;

  void Visit(engine::FieldVisitor& v) override {
    SingletonMB<T>::Visit(v);
    v.Field("m_FadeInDuration", m_FadeInDuration);
    v.Field("m_FadeOutDuration", m_FadeOutDuration);
    v.Field("m_TapGuardDuration", m_TapGuardDuration);
    v.Field("m_Group", m_Group);
  }

  void Awake() override {
    if (!m_Group)
      engine::Log::Error("\"" + this->gameObject()->name() + "\": " + engine::TypeName<T>() +
                         ".m_Group is empty (expected the CanvasGroup the view fades)");
    Init();
  }

  virtual void Init() {
    m_Visible = false;
    if (engine::CanvasGroup* group = m_Group.get()) {
      group->SetAlpha(0);
      group->SetInteractable(false);
      group->SetBlocksRaycasts(false);
    }
  }

  virtual void Show() {
    if (engine::Input::HasPointerBeenPressed()) {
      Transition(true);
      m_GuardEnd = engine::Time::unscaledTime + m_TapGuardDuration;
    } else {
      ShowAtOnce();
    }
    OnShow.Raise();
  }

  virtual void Hide() {
    if (m_Visible)
      Transition(false);
    OnHide.Raise();
  }

  void Update() override {
    if (m_Guarded && engine::Time::unscaledTime >= m_GuardEnd)
      BecomeUsable();
    if (!m_InTransition)
      return;
    const float t = (engine::Time::time - m_StartTime) / m_Duration;
    engine::CanvasGroup* group = m_Group.get();
    if (t < 1) {
      if (group)
        group->SetAlpha(m_Visible ? t : 1 - t);
      return;
    }
    // Also reached when a zero duration gives no number at all.
    m_InTransition = false;
    if (group) {
      group->SetAlpha(m_Visible ? 1 : 0);
      // Hits are taken at once, so that guarded taps do not fall through to the world.
      group->SetBlocksRaycasts(m_Visible);
    }
    m_Guarded = m_Visible;
    if (m_Visible && engine::Time::unscaledTime >= m_GuardEnd)
      BecomeUsable();
    OnTransitionFinished.Raise();
  }

  bool IsVisible() const { return m_Visible; }
  bool IsInTransition() const { return m_InTransition; }

 private:
  void ShowAtOnce() {
    m_Visible = true;
    m_InTransition = false;
    if (engine::CanvasGroup* group = m_Group.get()) {
      group->SetAlpha(1);
      group->SetBlocksRaycasts(true);
    }
    BecomeUsable();
  }

  void BecomeUsable() {
    m_Guarded = false;
    if (engine::CanvasGroup* group = m_Group.get())
      group->SetInteractable(true);
  }

  void Transition(bool visible) {
    m_Guarded = false;
    m_Visible = visible;
    m_StartTime = engine::Time::time;
    m_InTransition = true;
    m_Duration = visible ? m_FadeInDuration : m_FadeOutDuration;
    if (engine::CanvasGroup* group = m_Group.get()) {
      group->SetInteractable(false);
      group->SetBlocksRaycasts(false);
    }
  }

  bool m_Visible = false;
  float m_StartTime = 0;
  float m_Duration = 0;
  bool m_InTransition = false;
  // Shown and faded in, but not yet usable until the real clock reaches m_GuardEnd.
  bool m_Guarded = false;
  float m_GuardEnd = 0;
};

}  // namespace game
