/*
 * Plays the game by looking at the screen that is showing and queueing pointer events on its
 * buttons. AfterFrame leads: it releases a tap begun on the call before, opens a new attempt when
 * the FSMManager instance has changed, and otherwise lets Decide act on the current phase. Decide
 * fills m_Current as the attempt goes on, and FinishAttempt copies it into m_Report. The caller
 * must run a frame between calls, or a queued tap has no frame in which to act.
 */
#include "app/autoplay_player.h"

#include <iostream>
#include <utility>
#include <vector>

#include "game/base/fsm_manager.h"
#include "game/base/save_manager.h"
#include "game/combat/ally_group.h"
#include "game/combat/unit_enemy.h"
#include "game/economy/incremental_button.h"
#include "game/economy/incremental_data.h"
#include "game/economy/incremental_manager.h"
#include "game/economy/incremental_view.h"
#include "game/flow/game_manager.h"
#include "game/screens/bonus_view.h"
#include "game/screens/failure_view.h"
#include "game/screens/main_menu_view.h"
#include "game/screens/success_view.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace app {
namespace {

// How many coming permanent purchases the report prices, so designers see what gems are for.
constexpr int kPricedPurchases = 5;

// Frames to let the game react to a tap before the next decision.
constexpr int kFramesBetweenTaps = 3;
// No level lasts this long; a run that does is stuck.
constexpr int kMaxFramesPerAttempt = 60 * 60 * 20;

// Null when the view is absent or hidden, so the result serves both as a tap target and as the
// sign that the screen is up.
template <class View>
engine::Button* ButtonOf() {
  View* view = View::Instance();
  if (!view || !view->IsVisible())
    return nullptr;
  return view->gameObject()->template GetComponentInChildren<engine::Button>();
}

int EnemyUnitsOnThePath() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? static_cast<int>(scene->FindObjectsOfType<game::UnitEnemy>().size()) : 0;
}

// The next purchases of the gem upgrades, cheapest first, from the saved steps.
std::vector<int> NextPermanentPrices() {
  std::vector<std::pair<const game::IncrementalData*, int>> steps;
  for (const auto& record : game::IncrementalManager::Instance()->HCIncrementals()) {
    if (record)
      steps.emplace_back(record.get(), record->GetStep());
  }
  std::vector<int> prices;
  // Simulates buying the cheapest next step again and again. With one upgrade costing 10 then 30
  // and another 20 then 25, both at their maximum after that, the list is 10, 20, 25, 30 and ends
  // early.
  while (static_cast<int>(prices.size()) < kPricedPurchases) {
    std::pair<const game::IncrementalData*, int>* cheapest = nullptr;
    for (auto& entry : steps) {
      if (entry.first->IsMax(entry.second))
        continue;
      if (!cheapest ||
          entry.first->GetPrice(entry.second) < cheapest->first->GetPrice(cheapest->second))
        cheapest = &entry;
    }
    if (!cheapest)
      break;
    prices.push_back(cheapest->first->GetPrice(cheapest->second));
    // Advances the local copy of the step; the saved one stays as it is.
    ++cheapest->second;
  }
  return prices;
}

}  // namespace

bool AutoplayPlayer::AfterFrame() {
  if (m_PendingUp) {
    // The release goes out one call after the press, so a frame sees the button held. With a
    // cooldown of 3, the next three calls only count down and the fourth may decide again.
    engine::Input::QueuePointerUp(*m_PendingUp);
    m_PendingUp.reset();
    m_Cooldown = kFramesBetweenTaps;
    return true;
  }
  game::FSMManager* fsm = game::FSMManager::Instance();
  if (!fsm)
    return true;  // still booting
  // This must come before WatchCoinShop and Decide, which use m_Current without checking that it
  // holds a record.
  if (m_AttemptScene != fsm) {
    m_AttemptScene = fsm;
    BeginAttempt();
  }
  // Goes on counting after the attempt has ended, so a result screen that leads nowhere also makes
  // IsStuck true.
  ++m_AttemptFrames;
  if (!m_Ended)
    WatchCoinShop();
  if (m_Cooldown > 0) {
    --m_Cooldown;
    return true;
  }
  if (!m_Ended)
    Decide();
  // Decide may just have ended the attempt, so m_Ended is tested again.
  if (!m_Ended)
    return true;
  if (static_cast<int>(m_Report.attempts.size()) >= m_Attempts)
    return false;
  TapIfUsable(ButtonOf<game::SuccessView>()) || TapIfUsable(ButtonOf<game::FailureView>());
  return true;
}

bool AutoplayPlayer::IsStuck() const {
  return m_AttemptFrames > kMaxFramesPerAttempt;
}

bool AutoplayPlayer::GiveUpWhenStuck() const {
  if (!IsStuck())
    return false;
  std::cerr << "legiontrail: autoplay: an attempt never ended\n";
  return true;
}

AutoplayReport& AutoplayPlayer::FinalReport(long long frames) {
  m_Report.frames = frames;
  m_Report.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Made).count();
  return m_Report;
}

void AutoplayPlayer::BeginAttempt() {
  // A fresh record, so no bonus or coin upgrade flag carries over from the attempt before.
  m_Current = AttemptReport{};
  m_Current->level = game::SaveManager::Instance()->GetLevel();
  m_Current->enemyGroups = game::GameManager::Instance()->GetEnemyGroupCount();
  m_Current->enemyUnits = EnemyUnitsOnThePath();
  m_AttemptStart = engine::Time::time;
  m_AttemptFrames = 0;
  m_Ended = false;
  m_SawGame = false;
}

void AutoplayPlayer::FinishAttempt(bool success) {
  game::SaveManager* save = game::SaveManager::Instance();
  m_Current->success = success;
  m_Current->gameSeconds = engine::Time::time - m_AttemptStart;
  m_Current->softCurrency = save->GetSoftCurrency();
  m_Current->hardCurrency = save->GetHardCurrency();
  m_Current->permanentPrices = NextPermanentPrices();
  // Runs once per attempt: m_Ended, set below, keeps AfterFrame from calling Decide until the next
  // BeginAttempt.
  m_Report.attempts.push_back(*m_Current);
  engine::Log::Info("autoplay: attempt " + std::to_string(m_Report.attempts.size()) + " at level " +
                    std::to_string(m_Current->level) + (success ? " won" : " lost"));
  m_Ended = true;
}

void AutoplayPlayer::Decide() {
  switch (game::FSMManager::Instance()->CurrentPhase()) {
    case game::GamePhase::MAIN_MENU:
      // One tap per decision: the level is started only when no upgrade button takes a tap.
      TapUpgrade() || TapIfUsable(ButtonOf<game::MainMenuView>());
      break;
    case game::GamePhase::GAME:
      // Counted at the first decision of the fight, before TapUpgrade can press anything in this
      // phase.
      if (!m_SawGame) {
        m_SawGame = true;
        m_Current->alliesStart =
            static_cast<int>(game::GameManager::Instance()->GetAllyGroup()->GetUnits().size());
      }
      TapUpgrade();
      break;
    case game::GamePhase::BONUS: {
      game::BonusView* view = game::BonusView::Instance();
      if (view->IsVisible() && TapIfUsable(view->m_LeftButton.get()))
        m_Current->bonus = view->GetLeftBonus()->name();
      break;
    }
    case game::GamePhase::SUCCESS:
      // Waits for the result screen's button, which AfterFrame then taps to go on.
      if (ButtonOf<game::SuccessView>())
        FinishAttempt(true);
      break;
    case game::GamePhase::FAILURE:
      if (ButtonOf<game::FailureView>())
        FinishAttempt(false);
      break;
    default:
      break;
  }
}

// Every frame, not only when deciding: an upgrade may turn affordable during a cooldown.
void AutoplayPlayer::WatchCoinShop() {
  game::GameManager* level = game::GameManager::Instance();
  game::AllyGroup* army = level ? level->GetAllyGroup() : nullptr;
  if (m_Current->coinUpgradeBeforeLastFight || !level || !level->IsPlaying() || !army)
    return;
  // The last fight has begun once one group is left and the army attacks it; attacking while three
  // groups remain does not stop the watch.
  if (level->GetEnemyGroupCount() <= 1 && army->IsAttacking())
    return;
  for (const auto& record : game::IncrementalManager::Instance()->SCIncrementals()) {
    if (record && record->IsBuyable(record->GetStep()))
      m_Current->coinUpgradeBeforeLastFight = true;
  }
}

bool AutoplayPlayer::TapUpgrade() {
  game::IncrementalView* panel = game::IncrementalView::Instance();
  if (!panel || !panel->IsVisible())
    return false;
  for (const auto& button : panel->Buttons()) {
    if (button && TapIfUsable(button->m_Button.get()))
      return true;
  }
  return false;
}

// Queues only the press and leaves the release in m_PendingUp for the next AfterFrame. There is
// room for one tap, so callers chain their attempts with || and stop at the first true.
bool AutoplayPlayer::TapIfUsable(engine::Button* button) {
  if (!button || !button->IsInteractable())
    return false;
  auto* rect = button->GetComponent<engine::RectTransform>();
  if (!rect)
    return false;
  engine::Vector2 centre = rect->ScreenRect().center();
  engine::Input::QueuePointerDown(centre);
  m_PendingUp = centre;
  return true;
}

}  // namespace app
