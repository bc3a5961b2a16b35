/*
 * Turns game events into sounds and short visual kicks. Awake sets up the sounds and joins the
 * events, Start adds the enemy groups it finds, and OnDestroy leaves both. Handlers play their
 * sound at once and kick a curve, which LateUpdate moves on by real time. Button taps take a
 * detour: their sound waits in m_PendingTap until LateUpdate, so that a purchase in the same frame
 * can replace it. The curves turn a kick's progress into an amount, and the Show functions write
 * that amount to the drawing fields of renderers or interface areas.
 */
#include "game/feel/game_feel.h"

#include <cmath>
#include <numbers>

#include "game/base/feel_cues.h"
#include "game/base/fsm_manager.h"
#include "game/combat/ally_group.h"
#include "game/combat/enemy_group.h"
#include "game/combat/unit.h"
#include "game/economy/currency_view.h"
#include "game/economy/incremental_manager.h"
#include "game/feel/game_sounds.h"
#include "game/feel/sound_preference.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/loop/time.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

// Joining and leaving go through the same self and handler pair, so one list in Listen serves both
// and the two cannot drift apart.
template <class Event, class Handler>
void Subscribe(bool on, Event& event, GameFeel* self, Handler handler) {
  if (on)
    event.Add(self, handler);
  else
    event.Remove(self, handler);
}

// A struck unit turns white at once and fades back.
float Flash(float fraction) {
  // Squared, so most of the white goes early: 0.85 at the start, 0.2125 halfway, 0 at the end.
  return 0.85f * (1 - fraction) * (1 - fraction);
}

// Two units that merge glow brighter as they join, up to where the merged one starts white;
// the glow is gone once they are (the rest value at the end).
float Glow(float fraction) {
  // Rises slowly at first: 0.1875 halfway, close to 0.75 just before the end, then straight to 0.
  return fraction >= 1 ? 0 : 0.75f * fraction * fraction;
}

// The unit a merge made starts white and fades to its own colours.
float MergeFlash(float fraction) {
  // Starts fully white at 1 and is down to 0.25 halfway.
  return (1 - fraction) * (1 - fraction);
}

// A swell that comes back to exactly its rest size.
float Swell(float fraction, float height) {
  // The sine of a rounded pi is not exactly zero, so the end returns 1 itself rather than a value
  // close to it.
  if (fraction >= 1)
    return 1;
  // Half a sine wave, with its peak halfway: a height of 0.45 gives 1.45 there, and 0.12 gives
  // 1.12.
  return 1 + height * std::sin(std::numbers::pi_v<float> * fraction);
}

// The hit, join and merge flashes all write this one field, so the last write decides what is
// drawn.
void ShowFlash(engine::GameObject& unit, DrawKick::Renderers& renderers, float amount) {
  renderers.ForEach(unit, [amount](engine::MeshRenderer* renderer) { renderer->m_Flash = amount; });
}

// Sets the renderers' draw scale and leaves the unit's transform alone; 1 is the rest size.
void ShowSize(engine::GameObject& unit, DrawKick::Renderers& renderers, float amount) {
  renderers.ForEach(unit,
                    [amount](engine::MeshRenderer* renderer) { renderer->m_DrawScale = amount; });
}

// Takes the renderers it does not use so that its signature matches the other Show functions. A
// counter without a RectTransform is left as it is.
void ShowCounterSize(engine::GameObject& counter, DrawKick::Renderers&, float amount) {
  if (auto* area = counter.GetComponent<engine::RectTransform>())
    area->m_DrawScale = amount;
}

}  // namespace

GameFeel::GameFeel()
    : m_HitFlash(0.14f, Flash, ShowFlash, true),
      m_JoinGlow(kMergeGlideSeconds, Glow, ShowFlash, true),
      m_MergeFlash(0.45f, MergeFlash, ShowFlash, true),
      m_MergePop(
          0.4f, [](float fraction) { return Swell(fraction, 0.45f); }, ShowSize, false),
      // Small: the counters sit at the screen's edge and must stay on it.
      m_CounterPulse(
          0.18f, [](float fraction) { return Swell(fraction, 0.12f); }, ShowCounterSize, false) {}

// The manager must be fetched before Listen, which skips its event when the reference is empty.
// Sounds are registered before any event is joined, so no handler asks for one too early.
void GameFeel::Awake() {
  RegisterGameSounds();
  SoundPreference::Apply();
  m_IncrementalManager = IncrementalManager::Instance();
  Listen(true);
}

void GameFeel::Start() {
  // The level generator has built every enemy group by now.
  for (EnemyGroup* group : scene()->FindObjectsOfType<EnemyGroup>()) {
    group->onGroupDied.Add(this, &GameFeel::OnEnemyGroupDied);
    // Kept so that OnDestroy can leave the same groups without searching the scene again.
    m_EnemyGroups.push_back(group);
  }
}

void GameFeel::OnDestroy() {
  Listen(false);
  for (const engine::Ref<Group>& group : m_EnemyGroups) {
    // A reference that no longer holds a group is passed over.
    if (group)
      group->onGroupDied.Remove(this, &GameFeel::OnEnemyGroupDied);
  }
}

void GameFeel::Listen(bool on) {
  Subscribe(on, FSMManager::onGamePhaseChanged, this, &GameFeel::OnGamePhaseChanged);
  // Uses the manager kept since Awake, so leaving reaches the same object that was joined.
  if (m_IncrementalManager)
    Subscribe(on, m_IncrementalManager->onRefreshIncremental, this,
              &GameFeel::OnRefreshIncremental);
  Subscribe(on, engine::EventSystem::onButtonTapped, this, &GameFeel::OnButtonTapped);
  Subscribe(on, FeelCues::onCloseHit, this, &GameFeel::OnCloseHit);
  Subscribe(on, FeelCues::onArrowHit, this, &GameFeel::OnArrowHit);
  Subscribe(on, FeelCues::onArrowRelease, this, &GameFeel::OnArrowRelease);
  Subscribe(on, FeelCues::onUnitDeath, this, &GameFeel::OnUnitDeath);
  Subscribe(on, FeelCues::onUnitSpawned, this, &GameFeel::OnUnitSpawned);
  Subscribe(on, FeelCues::onUnitsJoining, this, &GameFeel::OnUnitsJoining);
  Subscribe(on, FeelCues::onUnitMerged, this, &GameFeel::OnUnitMerged);
  Subscribe(on, FeelCues::onCurrencyArrived, this, &GameFeel::OnCurrencyArrived);
  Subscribe(on, FeelCues::onChestOpened, this, &GameFeel::OnChestOpened);
  Subscribe(on, FeelCues::onReelTick, this, &GameFeel::OnReelTick);
  Subscribe(on, FeelCues::onReelStop, this, &GameFeel::OnReelStop);
}

// Music starts with the main menu and plays on through the phases not named here, until a win or a
// loss stops it to make room for its own tune.
void GameFeel::OnGamePhaseChanged(GamePhase, GamePhase newPhase) {
  switch (newPhase) {
    case GamePhase::MAIN_MENU:
      engine::Audio::PlayMusic(static_cast<int>(GameSound::MUSIC));
      break;
    case GamePhase::WAIT_TO_SUCCESS:
      engine::Audio::StopMusic();
      PlaySound(GameSound::WIN);
      break;
    case GamePhase::WAIT_TO_FAILURE:
      engine::Audio::StopMusic();
      PlaySound(GameSound::LOSE);
      break;
    default:
      break;
  }
}

void GameFeel::LateUpdate() {
  // At most one tap sound plays a frame: a later tap overwrites an earlier one, and a purchase
  // clears it.
  if (m_PendingTap)
    PlaySound(*m_PendingTap);
  m_PendingTap.reset();
  // Real time: kicks keep their pace while the coin tutorial holds the game still.
  const float step = engine::Time::unscaledDeltaTime;
  m_HitFlash.Advance(step);
  m_JoinGlow.Advance(step);
  m_MergeFlash.Advance(step);
  m_MergePop.Advance(step);
  m_CounterPulse.Advance(step);
  m_Shake.Advance(step);
}

// Refreshes that unlock nothing stay silent. Clearing the pending tap works when the tap was
// reported before this refresh; one reported afterwards would still sound.
void GameFeel::OnRefreshIncremental(const std::string&, int, bool unlocked) {
  if (!unlocked)
    return;
  // The purchase's chime answers the tap that bought it.
  m_PendingTap.reset();
  PlaySound(GameSound::PURCHASE);
}

void GameFeel::OnButtonTapped(engine::Button*, bool accepted) {
  m_PendingTap = accepted ? GameSound::BUTTON_TAP : GameSound::REFUSED_TAP;
}

// Shares m_HitFlash with OnArrowHit, so both kinds of hit look alike and differ by sound. The unit
// must not be null.
void GameFeel::OnCloseHit(Unit* unit) {
  PlaySound(GameSound::CLOSE_HIT);
  m_HitFlash.Kick(unit->gameObject());
}

void GameFeel::OnArrowHit(Unit* unit) {
  PlaySound(GameSound::ARROW_HIT);
  m_HitFlash.Kick(unit->gameObject());
}

void GameFeel::OnArrowRelease(Unit*) {
  PlaySound(GameSound::ARROW_RELEASE);
}

void GameFeel::OnUnitDeath(Unit*) {
  PlaySound(GameSound::UNIT_DEATH);
}

void GameFeel::OnUnitSpawned(Unit*) {
  PlaySound(GameSound::UNIT_SPAWN);
}

// Silent on purpose of order: the merge sound comes with OnUnitMerged, once the new unit exists.
void GameFeel::OnUnitsJoining(Unit* unit) {
  m_JoinGlow.Kick(unit->gameObject());
}

// Flash and pop write different fields, m_Flash and m_DrawScale, so they can run together on one
// unit.
void GameFeel::OnUnitMerged(Unit* unit) {
  PlaySound(GameSound::MERGE);
  m_MergeFlash.Kick(unit->gameObject());
  m_MergePop.Kick(unit->gameObject());
}

void GameFeel::OnCurrencyArrived(bool isSoftCurrency) {
  PlaySound(isSoftCurrency ? GameSound::COIN_ARRIVE : GameSound::GEM_ARRIVE);
  // The sound does not depend on the counters: without a view or a container, just the pulse is
  // left out.
  if (CurrencyView* counters = CurrencyView::Instance()) {
    const engine::Ref<engine::RectTransform>& counter =
        isSoftCurrency ? counters->m_SCContainer : counters->m_HCContainer;
    if (counter)
      m_CounterPulse.Kick(counter->gameObject());
  }
}

void GameFeel::OnChestOpened() {
  PlaySound(GameSound::CHEST_OPEN);
}

void GameFeel::OnReelTick() {
  PlaySound(GameSound::REEL_TICK);
}

void GameFeel::OnReelStop() {
  PlaySound(GameSound::REEL_STOP);
}

void GameFeel::OnEnemyGroupDied(Group*) {
  m_Shake.Kick();
}

}  // namespace game
