/*
 * Game phases and events drive this code. The main menu phase creates the army, the game phase
 * lets Update start fights, and the death of an enemy group either sends the army on or, after the
 * last one, opens the chest and ends the level. Victory goes through a pause, the bonus choice and
 * a second pause; defeat goes through one pause. Enemy groups, dropped rewards, balance changes,
 * bought upgrades and picked bonuses arrive through listeners added in Awake and removed in
 * OnDestroy.
 */
#include "game/flow/game_manager.h"

#include <algorithm>

#include "game/base/save_manager.h"
#include "game/base/wallet.h"
#include "game/camera_input/main_camera.h"
#include "game/combat/ally_group.h"
#include "game/combat/combat_events.h"
#include "game/combat/fight_framing.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/economy/currency.h"
#include "game/economy/currency_view.h"
#include "game/economy/incremental_manager.h"
#include "game/level/chest.h"
#include "game/level/level_generator.h"
#include "game/screens/bonus_view.h"
#include "packages/custom/extension_methods_list.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/instantiate.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"

namespace game {
namespace {

// In seconds; the same pause comes before the bonus, failure and success phases.
constexpr float kEndPause = 2;
constexpr int kDeveloperAmount = 100;
// How much ground around the opening chest the camera shows: the chest, its burst and
// the reward rising from it.
constexpr float kChestFramingRadius = 3;
// Room beyond the farthest unit's centre for its body, so the framed edge does not cut it.
constexpr float kFramedBodyRoom = 1;

}  // namespace

// Lists the designer's fields only; state built during play, such as the army and the enemy
// groups, is not visited.
void GameManager::Visit(engine::FieldVisitor& v) {
  SingletonMB::Visit(v);
  v.Field("m_UnitData", m_UnitData);
  v.Field("m_ProgressionData", m_ProgressionData);
  v.Field("m_AllyGroupPrefab", m_AllyGroupPrefab);
  v.Field("m_AttackRadius", m_AttackRadius);
  v.Field("m_SoftCurrencyPrefab", m_SoftCurrencyPrefab);
  v.Field("m_HardCurrencyPrefab", m_HardCurrencyPrefab);
  v.Field("m_Bonuses", m_Bonuses);
}

void GameManager::Awake() {
  m_FSMManager = FSMManager::Instance();
  m_CurrencyView = CurrencyView::Instance();
  m_SaveManager = SaveManager::Instance();
  m_IncrementalManager = IncrementalManager::Instance();
  m_MainCamera = MainCamera::Instance();
  m_LevelGenerator = LevelGenerator::Instance();
  // The main camera follows this object instead of the army, so the view can move between army,
  // fight and chest without changing the camera's target.
  m_CameraTarget = scene()->CreateGameObject("CameraTarget");
  // Scenes built for a single subsystem may lack the other managers.
  m_CurrentLevel = m_SaveManager ? m_SaveManager->GetLevel() : 1;
  if (m_IncrementalManager)
    m_IncrementalManager->onRefreshIncremental.Add(this, &GameManager::OnRefreshIncremental);
  // These events are static and outlive this object while holding its address, so each Add here
  // needs its matching Remove in OnDestroy.
  FSMManager::onGamePhaseChanged.Add(this, &GameManager::OnGamePhaseChanged);
  Wallet::onSoftCurrencyChanged.Add(this, &GameManager::OnSoftCurrencyChanged);
  Wallet::onHardCurrencyChanged.Add(this, &GameManager::OnHardCurrencyChanged);
  CombatEvents::onRewardDropped.Add(this, &GameManager::GenerateCurrency);
  LevelGenerator::onEnemyGroupPlaced.Add(this, &GameManager::RegisterEnemyGroup);
  BonusView::onBonusPicked.Add(this, &GameManager::ApplyBonus);
}

void GameManager::OnDestroy() {
  if (m_IncrementalManager)
    m_IncrementalManager->onRefreshIncremental.Remove(this, &GameManager::OnRefreshIncremental);
  FSMManager::onGamePhaseChanged.Remove(this, &GameManager::OnGamePhaseChanged);
  Wallet::onSoftCurrencyChanged.Remove(this, &GameManager::OnSoftCurrencyChanged);
  Wallet::onHardCurrencyChanged.Remove(this, &GameManager::OnHardCurrencyChanged);
  CombatEvents::onRewardDropped.Remove(this, &GameManager::GenerateCurrency);
  LevelGenerator::onEnemyGroupPlaced.Remove(this, &GameManager::RegisterEnemyGroup);
  BonusView::onBonusPicked.Remove(this, &GameManager::ApplyBonus);
}

void GameManager::Update() {
  // Stands before the playing test below, so the keys work in every phase.
  if (developerKeys) {
    if (engine::Input::GetKeyDown(engine::KeyCode::S))
      Wallet::EarnSoftCurrency(kDeveloperAmount);
    if (engine::Input::GetKeyDown(engine::KeyCode::H))
      Wallet::EarnHardCurrency(kDeveloperAmount);
  }
  // One fight at a time: while the army is attacking, no other group is considered.
  if (!m_IsPlaying || !m_AllyGroup || m_AllyGroup->IsAttacking())
    return;
  // Groups are tried in the order they were registered, and the first in reach is taken even if
  // another is nearer.
  for (const engine::Ref<Group>& group : m_EnemyGroups) {
    if (group && IsInReach(*group)) {
      // Both sides need the call, as each is given the other as its target. The return then keeps
      // the army from being given a second target in the same frame.
      m_AllyGroup->Attack(group.get());
      group->Attack(m_AllyGroup.get());
      return;
    }
  }
}

// A fight can carry the army beyond the next group, and the army only ever marches on:
// a group it has already passed along the path is fought as well, or the level never ends.
bool GameManager::IsInReach(const Group& group) const {
  const engine::Vector3 node = group.transform()->position();
  if (engine::Vector3::Distance(m_AllyGroup->transform()->position(), node) < m_AttackRadius)
    return true;
  // A group at 40 along the path counts as passed once the army has covered 40 or more, whatever
  // the straight distance between them.
  return m_LevelGenerator &&
         m_LevelGenerator->GetDistanceAlongPath(node) <= m_AllyGroup->GetElapsedDistance();
}

// Once the chest is framed, the flag is not cleared again, so the army stops pulling the camera
// target back to itself.
void GameManager::FixedUpdate() {
  if (m_AllyGroup && m_CameraTarget && !m_ChestFramed)
    FrameCamera();
}

// A fight is framed as a whole, in the middle of the view, however far the two groups
// spread; on the march the camera follows the army's node and pulls back as far as the
// army's widest rings need.
void GameManager::FrameCamera() {
  // Without a target, even during an attack, the framing falls back to the army alone.
  Group* enemy = m_AllyGroup->IsAttacking() ? m_AllyGroup->GetAttackTarget() : nullptr;
  const FightFraming framing =
      enemy ? FightFraming::Of(*m_AllyGroup, *enemy)
            : FightFraming::Around(*m_AllyGroup, m_AllyGroup->transform()->position());
  m_CameraTarget->transform()->SetPosition(framing.centre);
  // The camera's own m_FitRadius is the lower limit, so a small army does not bring the view too
  // close. With a limit of 6, a framing radius of 4 gives 6, and a radius of 8 gives 9.
  if (m_MainCamera)
    m_MainCamera->FrameRadius(
        std::max(framing.radius + kFramedBodyRoom, m_MainCamera->m_FitRadius));
}

void GameManager::OnGamePhaseChanged(GamePhase, GamePhase newPhase) {
  switch (newPhase) {
    case GamePhase::MAIN_MENU:
      CreateArmy();
      break;
    case GamePhase::GAME:
      // Update starts no fight until this is set. Both waiting phases clear it before their pause,
      // so no new fight begins during it.
      m_IsPlaying = true;
      break;
    case GamePhase::WAIT_TO_SUCCESS:
      m_IsPlaying = false;
      StartCoroutine(WaitAndBonus());
      break;
    case GamePhase::WAIT_TO_FAILURE:
      m_IsPlaying = false;
      StartCoroutine(WaitAndFailure());
      break;
    // The bonus, success and failure phases are entered from the coroutines below and need no
    // reaction here.
    default:
      break;
  }
}

void GameManager::CreateArmy() {
  if (!m_AllyGroupPrefab || !m_IncrementalManager || !m_MainCamera || !m_CurrencyView) {
    engine::Log::Error("GameManager: the scene lacks the army template or a manager; no army");
    return;
  }
  m_AllyGroup = engine::Instantiate(*m_AllyGroupPrefab, engine::Vector3::zero(),
                                    engine::Quaternion::identity());
  int close = m_IncrementalManager->GetIncrementalValue("HC_Dino");
  int distant = m_IncrementalManager->GetIncrementalValue("HC_Archer");
  m_AllyGroup->Init(close, distant);
  m_AllyGroup->onGroupDied.Add(this, &GameManager::OnAllyGroupDied);
  // The condition holds its own Ref and tests it before use, so healing cannot be bought without
  // an army.
  engine::Ref<AllyGroup> army = m_AllyGroup;
  m_IncrementalManager->SetBuyableCondition("SC_Heal",
                                            [army] { return army && army->CanBeHealed(); });
  m_MainCamera->SetTarget(m_CameraTarget.get());
  // The order matters: FrameCamera first moves the target onto the new army, and only then may the
  // camera snap to it. Reversed, the camera would jump to the target's old place.
  FrameCamera();
  m_MainCamera->SnapToTarget();
  // Clearing comes before the counters are set, so they show the amount the attempt starts with.
  // It writes the preference without a wallet event, which is why the counters are set by hand.
  m_SaveManager->ClearSoftCurrency();
  m_CurrencyView->SetHC(m_SaveManager->GetHardCurrency());
  m_CurrencyView->SetSC(m_SaveManager->GetSoftCurrency());
}

// The listener added here is what later takes the group off the list, so a group that skips this
// call does not count towards victory.
void GameManager::RegisterEnemyGroup(Group* group) {
  group->onGroupDied.Add(this, &GameManager::OnEnemyGroupDied);
  m_EnemyGroups.push_back(group);
}

void GameManager::OnEnemyGroupDied(Group* enemyGroup) {
  enemyGroup->onGroupDied.Remove(this, &GameManager::OnEnemyGroupDied);
  // Groups leave the list only here, and an empty list means victory, so the level is won only
  // when every registered group has reported its death.
  std::erase_if(m_EnemyGroups, [enemyGroup](const engine::Ref<Group>& group) {
    return group.get() == enemyGroup;
  });
  if (!m_EnemyGroups.empty()) {
    m_AllyGroup->StartMove();
    return;
  }
  // The camera turns to the chest, whose burst sends the level's gems to the counter.
  if (Chest* chest = m_LevelGenerator->GetChest()) {
    // Set before the target moves, so that FixedUpdate does not bring it back to the army.
    m_ChestFramed = true;
    m_CameraTarget->transform()->SetPosition(chest->transform()->position());
    if (m_MainCamera)
      m_MainCamera->FrameRadius(kChestFramingRadius);
    // Added before OpenChest is called below, so a burst raised during the opening is not missed.
    chest->onOpenBurst.Add(this, &GameManager::OnChestBurst);
  } else {
    // With no chest there is no burst to wait for, so the reward is paid at once from the army's
    // position.
    OnChestBurst();
  }
  m_LevelGenerator->OpenChest();
  m_AllyGroup->ChangeAction(Group::ActionType::WIN);
  m_FSMManager->ChangePhase(GamePhase::WAIT_TO_SUCCESS);
}

void GameManager::OnChestBurst() {
  Chest* chest = m_LevelGenerator ? m_LevelGenerator->GetChest() : nullptr;
  // The listener goes before the reward is spawned, so a second burst of the same chest pays
  // nothing.
  if (chest)
    chest->onOpenBurst.Remove(this, &GameManager::OnChestBurst);
  const engine::Vector3 from =
      chest ? chest->transform()->position() : m_AllyGroup->transform()->position();
  // The level was read once in Awake, so the reward fits the level this attempt began with even if
  // the saved level has changed since.
  GenerateCurrency(from, 0, m_ProgressionData->GetHCReward(m_CurrentLevel));
}

void GameManager::OnAllyGroupDied(Group*) {
  // The phase change comes back through OnGamePhaseChanged, which stops play and starts the pause
  // before failure.
  m_FSMManager->ChangePhase(GamePhase::WAIT_TO_FAILURE);
}

engine::Routine GameManager::WaitAndBonus() {
  co_await engine::WaitForSeconds{kEndPause};
  // Shuffles the member list in place, so entries 0 and 1 become a random pair from two different
  // places in it.
  CustomPackages::ExtensionMethodsList::Shuffle(&m_Bonuses);
  BonusView::Instance()->Init(m_Bonuses, m_Bonuses.at(0).get(), m_Bonuses.at(1).get());
  m_FSMManager->ChangePhase(GamePhase::BONUS);
}

engine::Routine GameManager::WaitAndFailure() {
  co_await engine::WaitForSeconds{kEndPause};
  m_FSMManager->ChangePhase(GamePhase::FAILURE);
}

// Started by ApplyBonus and not by a phase change, so success follows the player's choice.
engine::Routine GameManager::WaitAndSuccess() {
  co_await engine::WaitForSeconds{kEndPause};
  m_FSMManager->ChangePhase(GamePhase::SUCCESS);
}

void GameManager::OnSoftCurrencyChanged(int balance, int) {
  if (m_CurrencyView)
    m_CurrencyView->SetSC(balance);
  RefreshUpgrades();
}

void GameManager::OnHardCurrencyChanged(int balance, int) {
  if (m_CurrencyView)
    m_CurrencyView->SetHC(balance);
  RefreshUpgrades();
}

// Scenes built for one subsystem may have no panel to refresh.
void GameManager::RefreshUpgrades() {
  if (m_IncrementalManager)
    m_IncrementalManager->Refresh();
}

void GameManager::GenerateCurrency(const engine::Vector3& position, int softCurrency,
                                   int hardCurrency) {
  auto spawn = [&](const Currency& prefab, int count) {
    // Makes one pickup per unit of currency, and none for 0, which is how a reward of gems alone
    // is passed.
    for (int i = 0; i < count; ++i) {
      float angle = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
      // Sine and cosine of the random angle give a point on the unit circle in the ground plane:
      // 90 degrees gives (1, 0, 0), so with the lift the pickup starts at position + (1, 1, 0).
      engine::Vector3 point =
          position + engine::Vector3(engine::Mathf::Sin(angle), 0, engine::Mathf::Cos(angle)) +
          engine::Vector3::up();
      Currency* pickup = engine::Instantiate(prefab, point, engine::Quaternion::identity());
      pickup->Play(m_MainCamera->GetTopRightCorner());
    }
  };
  spawn(*m_SoftCurrencyPrefab, softCurrency);
  spawn(*m_HardCurrencyPrefab, hardCurrency);
}

void GameManager::OnRefreshIncremental(const std::string& key, int, bool unlocked) {
  // A refresh that unlocked nothing must not add a unit, and without an army there is nothing to
  // change.
  if (!unlocked || !m_AllyGroup)
    return;
  // The HC and SC upgrades of a kind have the same effect on the running army: one unit from entry
  // 0 of that kind's table.
  if (key == "HC_Dino" || key == "SC_Dino") {
    m_AllyGroup->RegisterUnit(m_UnitData->m_CloseAllyUnits.at(0).get(), false, true);
  } else if (key == "HC_Archer" || key == "SC_Archer") {
    m_AllyGroup->RegisterUnit(m_UnitData->m_DistantAllyUnits.at(0).get(), false, true);
  } else if (key == "SC_Heal") {
    // The upgrade's value is a percentage: 25 reaches Heal as 0.25.
    m_AllyGroup->Heal(static_cast<float>(m_IncrementalManager->GetIncrementalValue("SC_Heal")) /
                      100.0f);
  }
}

void GameManager::ApplyBonus(const std::string& bonusKey) {
  // Raises the upgrade whose value CreateArmy reads and also adds one unit to the army now.
  // Dino_Lvl_2, for example, steps HC_Dino up twice but adds a single unit, from entry 1 of the
  // table.
  auto unitBonus = [&](const char* upgrade, int steps, auto* prefab) {
    for (int i = 0; i < steps; ++i)
      m_IncrementalManager->ForceStepUp(upgrade);
    m_AllyGroup->RegisterUnit(prefab, false, true);
  };
  if (!m_AllyGroup) {
    engine::Log::Error("GameManager: no army to receive the bonus " + bonusKey);
  } else if (bonusKey == "Dino_Lvl_1") {
    unitBonus("HC_Dino", 1, m_UnitData->m_CloseAllyUnits.at(0).get());
  } else if (bonusKey == "Dino_Lvl_2") {
    unitBonus("HC_Dino", 2, m_UnitData->m_CloseAllyUnits.at(1).get());
  } else if (bonusKey == "Archer_Lvl_1") {
    unitBonus("HC_Archer", 1, m_UnitData->m_DistantAllyUnits.at(0).get());
  } else if (bonusKey == "Archer_Lvl_2") {
    unitBonus("HC_Archer", 2, m_UnitData->m_DistantAllyUnits.at(1).get());
  } else if (bonusKey == "HC_10") {
    GenerateCurrency(m_AllyGroup->transform()->position(), 0, 10);
  } else if (bonusKey == "HC_20") {
    GenerateCurrency(m_AllyGroup->transform()->position(), 0, 20);
  }
  // Reached without an army or with an unknown key too, so the game still leaves the bonus phase.
  BonusView::Instance()->Hide();
  StartCoroutine(WaitAndSuccess());
}

AllyGroup* GameManager::GetAllyGroup() const {
  return m_AllyGroup.get();
}

// True selects the close table, false the distant one. The level is used as the index unchanged,
// and at() throws if the table has no such entry.
int GameManager::GetLifeCount(bool closeOrDistant, int level) const {
  const auto& table = closeOrDistant ? m_UnitData->m_CloseUnitLife : m_UnitData->m_DistantUnitLife;
  return table.at(level);
}

int GameManager::GetDamageCount(bool closeOrDistant, int level) const {
  const auto& table =
      closeOrDistant ? m_UnitData->m_CloseUnitDamage : m_UnitData->m_DistantUnitDamage;
  return table.at(level);
}

}  // namespace game
