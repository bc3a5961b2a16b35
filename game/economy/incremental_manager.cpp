/*
 * Connects game phases, upgrade records, the button panel and the wallet. A phase change picks the
 * gem or the coin records, which are registered with the view and announced through
 * onRefreshIncremental. A tap comes back from the view as a record, is checked, raises the saved
 * step, is paid for and announced, and may end a running tutorial. The two tutorial flags are
 * shared by these paths: they decide what a purchase ends and whether Refresh touches the buttons.
 * Awake has to fill the lists and the dictionary before any of this can run.
 */
#include "game/economy/incremental_manager.h"

#include <algorithm>

#include "game/base/fsm_manager.h"
#include "game/base/save_manager.h"
#include "game/base/wallet.h"
#include "game/economy/currency_view.h"
#include "game/economy/incremental_view.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/data_error.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"

namespace game {
namespace {

// The sort is not stable, so records with equal m_Order may come out in either order; distinct
// values are needed for a fixed layout.
std::vector<engine::Ref<IncrementalData>> LoadSorted(const char* resourcePath) {
  std::vector<IncrementalData*> loaded =
      engine::AssetDatabase::LoadAll<IncrementalData>(resourcePath);
  std::sort(loaded.begin(), loaded.end(), [](const IncrementalData* a, const IncrementalData* b) {
    return a->m_Order < b->m_Order;
  });
  return {loaded.begin(), loaded.end()};
}

}  // namespace

void IncrementalManager::Awake() {
  m_FSMManager = FSMManager::Instance();
  m_SaveManager = SaveManager::Instance();
  m_IncrementalView = IncrementalView::Instance();
  m_CurrencyView = CurrencyView::Instance();
  m_IncrementalsHC = LoadSorted(c_HCResourcePath);
  m_IncrementalsSC = LoadSorted(c_SCResourcePath);
  // Gem and coin upgrades share one dictionary, so a key must be unique across both folders, not
  // just within its own.
  AddToDictionary(m_IncrementalsHC);
  AddToDictionary(m_IncrementalsSC);
  // Subscribed last, so the handler finds the managers, views and lists already set.
  FSMManager::onGamePhaseChanged.Add(this, &IncrementalManager::OnGamePhaseChanged);
}

void IncrementalManager::OnDestroy() {
  FSMManager::onGamePhaseChanged.Remove(this, &IncrementalManager::OnGamePhaseChanged);
}

void IncrementalManager::AddToDictionary(
    const std::vector<engine::Ref<IncrementalData>>& incrementals) {
  for (const engine::Ref<IncrementalData>& record : incrementals) {
    // On a duplicate key emplace leaves the first record in place and returns it, which lets the
    // error name both assets.
    auto [existing, added] = m_IncrementalDic.emplace(record->m_Key, record);
    if (!added)
      throw engine::DataError(record->path(), "/m_Key",
                              "expected a key of no other upgrade, \"" + record->m_Key +
                                  "\" is also the key of " + existing->second->path());
  }
}

IncrementalData& IncrementalManager::Get(const std::string& key) {
  auto found = m_IncrementalDic.find(key);
  if (found == m_IncrementalDic.end())
    throw engine::DataError(
        std::string("resources/") + c_HCResourcePath + ", resources/" + c_SCResourcePath, "/m_Key",
        "expected an upgrade with the key \"" + key + "\"");
  return *found->second;
}

void IncrementalManager::Update() {
  if (m_FSMManager->CurrentPhase() == GamePhase::GAME)
    Refresh();
}

void IncrementalManager::OnGamePhaseChanged(GamePhase, GamePhase newPhase) {
  switch (newPhase) {
    case GamePhase::MAIN_MENU:
      InitHCIncrementals();
      if (!m_SaveManager->IsHCTutoDone())
        StartGemTutorial();
      break;
    case GamePhase::GAME:
      // InitSCIncrementals clears too, but on the tutorial branch it runs only after a wait, and
      // the menu's gem buttons would stay up until then.
      m_IncrementalView->ClearButtons();
      if (m_SaveManager->IsSCTutoDone()) {
        InitSCIncrementals();
      } else {
        m_IsSCTutoDisplayed = true;
        engine::Log::Info("coin tutorial started");
        StartCoroutine(WaitAndShowSCTuto());
      }
      break;
    default:
      break;
  }
}

// Every record gets its button before the first listener is told, so a listener finds the whole
// panel registered. The buttons are filled in last, with the steps as they stand after the
// listeners ran.
void IncrementalManager::RegisterAndAnnounce(
    const std::vector<engine::Ref<IncrementalData>>& incrementals) {
  for (const engine::Ref<IncrementalData>& record : incrementals)
    m_IncrementalView->RegisterIncremental(record.get());
  for (const engine::Ref<IncrementalData>& record : incrementals)
    onRefreshIncremental.Raise(record->m_Key, record->GetStep(), false);
  m_IncrementalView->RefreshButtons();
}

void IncrementalManager::InitHCIncrementals() {
  RegisterAndAnnounce(m_IncrementalsHC);
}

void IncrementalManager::InitSCIncrementals() {
  m_IncrementalView->ClearButtons();
  // The steps are cleared before registering, so listeners are told the fresh step and not the one
  // from the last level.
  for (const engine::Ref<IncrementalData>& record : m_IncrementalsSC)
    m_SaveManager->ClearIncremental(record->m_Key);
  RegisterAndAnnounce(m_IncrementalsSC);
}

engine::Routine IncrementalManager::WaitAndShowSCTuto() {
  co_await engine::WaitForSeconds{1};
  // Game time stays stopped until a purchase reaches EndTutorialAfterPurchase, which sets the
  // scale back to 1.
  engine::Time::timeScale = 0;
  InitSCIncrementals();
  m_CurrencyView->ChangeSCParent(m_IncrementalView->transform());
  IncrementalView::Instance()->EnableCoinTuto(true);
}

// The record is remembered even if it cannot be bought; StepUp takes no argument and works on the
// last one tapped, so it needs an earlier tap.
void IncrementalManager::OnButtonTap(IncrementalData* data) {
  m_StepUpData = data;
  if (data->IsBuyable(data->GetStep()))
    StepUp();
}

void IncrementalManager::StepUp() {
  IncrementalData& record = *m_StepUpData;
  // The old step is kept because the price belongs to it: going from step 3 to step 4 costs
  // GetPrice(3). Reading the step again after StepUp would charge the next price instead.
  const int step = record.GetStep();
  record.StepUp();
  if (record.IsBuyable(step)) {
    const int price = record.GetPrice(step);
    if (record.m_IsSoftCurrency)
      Wallet::SpendSoftCurrency(price);
    else
      Wallet::SpendHardCurrency(price);
  }
  onRefreshIncremental.Raise(record.m_Key, record.GetStep(), true);
  m_IncrementalView->RefreshButtons();
  // Comes after the payment, since the gem tutorial's end depends on what the remaining gems can
  // buy, and after the refresh, since it may change the phase and so clear the panel.
  EndTutorialAfterPurchase();
}

// The gem tutorial ends only after a purchase; with no gems for either unit it would hold
// the player on a panel with nothing to tap and no play button, so it is not given at all.
void IncrementalManager::StartGemTutorial() {
  if (!IsAnyHCUnitBuyable()) {
    engine::Log::Warning(
        "gem tutorial skipped: " + std::to_string(m_SaveManager->GetHardCurrency()) +
        " gems buy neither \"HC_Dino\" nor \"HC_Archer\"");
    // Marked as done so that the next visit to the main menu does not try it again.
    m_SaveManager->SetHCTutoDone();
    return;
  }
  m_IsHCTutoDisplayed = true;
  engine::Log::Info("gem tutorial started");
}

bool IncrementalManager::IsAnyHCUnitBuyable() {
  return Get("HC_Dino").IsBuyable(Get("HC_Dino").GetStep()) ||
         Get("HC_Archer").IsBuyable(Get("HC_Archer").GetStep());
}

// The gem tutorial runs until neither unit can be bought: with 25 gems and both prices staying at
// 10, it ends after the second purchase. The coin tutorial ends at the first one. The else
// matters, because the change to GAME may start the coin tutorial, which must not end with the
// same purchase.
void IncrementalManager::EndTutorialAfterPurchase() {
  if (m_IsHCTutoDisplayed) {
    if (IsAnyHCUnitBuyable())
      return;
    m_SaveManager->SetHCTutoDone();
    // Dropped before the phase change, so whatever reacts to GAME finds the gem tutorial over.
    m_IsHCTutoDisplayed = false;
    engine::Log::Info("gem tutorial done");
    m_CurrencyView->ResetHCParent();
    m_IncrementalView->EnableGemTuto(false);
    m_FSMManager->ChangePhase(GamePhase::GAME);
  } else if (m_IsSCTutoDisplayed) {
    engine::Time::timeScale = 1;
    m_SaveManager->SetSCTutoDone();
    m_IsSCTutoDisplayed = false;
    engine::Log::Info("coin tutorial done");
    m_CurrencyView->ResetSCParent();
    m_IncrementalView->EnableCoinTuto(false);
  }
}

void IncrementalManager::ForceStepUp(const std::string& key) {
  Get(key).StepUp();
}

int IncrementalManager::GetIncrementalValue(const std::string& key) {
  const IncrementalData& record = Get(key);
  return record.GetValue(record.GetStep());
}

void IncrementalManager::SetBuyableCondition(const std::string& key,
                                             IncrementalData::BuyableCondition condition) {
  Get(key).SetBuyableCondition(std::move(condition));
}

void IncrementalManager::Refresh() {
  // Purchases still update the panel during the gem tutorial, because StepUp calls the view
  // directly.
  if (!m_IsHCTutoDisplayed)
    m_IncrementalView->RefreshButtons();
}

}  // namespace game
