#include "game/flow/game_manager.h"

#include "game/flow/save_manager.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace game {
namespace {

// Operations whose collaborators arrive with the level run manager's completion.
void NotYet(const char* operation) {
  engine::Log::Error(std::string("GameManager::") + operation + " is not wired yet");
}

}  // namespace

void GameManager::Visit(engine::FieldVisitor& v) {
  SingletonMB::Visit(v);
  v.Field("m_ProgressionData", m_ProgressionData);
  v.Field("m_AttackRadius", m_AttackRadius);
  v.Field("m_Bonuses", m_Bonuses);
}

void GameManager::Awake() {
  m_FSMManager = FSMManager::Instance();
  m_SaveManager = SaveManager::Instance();
  m_CameraTarget = scene()->CreateGameObject("CameraTarget");
  m_CurrentLevel = m_SaveManager ? m_SaveManager->GetLevel() : 1;
  FSMManager::onGamePhaseChanged.Add(this, &GameManager::OnGamePhaseChanged);
}

void GameManager::OnDestroy() {
  FSMManager::onGamePhaseChanged.Remove(this, &GameManager::OnGamePhaseChanged);
}

void GameManager::Update() {}

void GameManager::FixedUpdate() {}

void GameManager::OnGamePhaseChanged(GamePhase, GamePhase _newPhase) {
  switch (_newPhase) {
    case GamePhase::GAME:
      m_IsPlaying = true;
      break;
    case GamePhase::WAIT_TO_SUCCESS:
    case GamePhase::WAIT_TO_FAILURE:
      m_IsPlaying = false;
      break;
    default:
      break;
  }
}

void GameManager::RegisterEnemyGroup(Group*) {
  NotYet("RegisterEnemyGroup");
}

void GameManager::EarnSoftCurrency(int) {
  NotYet("EarnSoftCurrency");
}
void GameManager::EarnHardCurrency(int) {
  NotYet("EarnHardCurrency");
}
void GameManager::SpendSoftCurrency(int) {
  NotYet("SpendSoftCurrency");
}
void GameManager::SpendHardCurrency(int) {
  NotYet("SpendHardCurrency");
}
void GameManager::GenerateCurrency(const engine::Vector3&, int, int) {
  NotYet("GenerateCurrency");
}
void GameManager::ApplyBonus(const std::string&) {
  NotYet("ApplyBonus");
}

int GameManager::GetLifeCount(bool _CloseOrDistant, int _Level) const {
  const auto& table = _CloseOrDistant ? m_UnitData->m_CloseUnitLife : m_UnitData->m_DistantUnitLife;
  return table.at(_Level);
}

int GameManager::GetDamageCount(bool _CloseOrDistant, int _Level) const {
  const auto& table =
      _CloseOrDistant ? m_UnitData->m_CloseUnitDamage : m_UnitData->m_DistantUnitDamage;
  return table.at(_Level);
}

void GameManager::OnEnemyGroupDied(Group*) {
  NotYet("OnEnemyGroupDied");
}
void GameManager::OnAllyGroupDied(Group*) {
  NotYet("OnAllyGroupDied");
}
void GameManager::OnRefreshIncremental(const std::string&, int, bool) {
  NotYet("OnRefreshIncremental");
}
engine::Routine GameManager::WaitAndBonus() {
  co_return;
}
engine::Routine GameManager::WaitAndFailure() {
  co_return;
}
engine::Routine GameManager::WaitAndSuccess() {
  co_return;
}

}  // namespace game
