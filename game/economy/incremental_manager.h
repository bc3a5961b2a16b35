#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "game/base/game_phase.h"
#include "game/base/singleton_mb.h"
#include "game/economy/incremental_data.h"
#include "platform/core/ref.h"
#include "platform/event/event.h"
#include "platform/routine/routine.h"

namespace game {

class CurrencyView;
class FSMManager;
class IncrementalView;
class SaveManager;

// Owns the upgrade catalogue and the purchase rules: gem upgrades on the main menu, coin
// upgrades (back to step 0 at every level start) during play, and the two first-run
// tutorials that walk the player through a first purchase of each.
class IncrementalManager : public SingletonMB<IncrementalManager> {
 public:
  using RefreshIncremental =
      engine::Event<const std::string& /*key*/, int /*step*/, bool /*unlocked*/>;
  static constexpr const char* c_HCResourcePath = "Incrementals/HC";
  static constexpr const char* c_SCResourcePath = "Incrementals/SC";

  // Raised with unlocked true after a purchase (with the new step), false while a panel
  // lists its upgrades.
  RefreshIncremental onRefreshIncremental;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void OnButtonTap(IncrementalData* data);
  void StepUp();
  // Raises the saved step without a price, an event or a refresh: the caller applies the effect.
  void ForceStepUp(const std::string& key);
  int GetIncrementalValue(const std::string& key);
  void SetBuyableCondition(const std::string& key, IncrementalData::BuyableCondition condition);
  void Refresh();
  void InitHCIncrementals();
  void InitSCIncrementals();
  void OnGamePhaseChanged(GamePhase oldPhase, GamePhase newPhase);

  const std::vector<engine::Ref<IncrementalData>>& HCIncrementals() const {
    return m_IncrementalsHC;
  }
  const std::vector<engine::Ref<IncrementalData>>& SCIncrementals() const {
    return m_IncrementalsSC;
  }
  bool IsHCTutoDisplayed() const { return m_IsHCTutoDisplayed; }
  bool IsSCTutoDisplayed() const { return m_IsSCTutoDisplayed; }

 private:
  // A missing key is a data error (engine::DataError).
  IncrementalData& Get(const std::string& key);
  void AddToDictionary(const std::vector<engine::Ref<IncrementalData>>& incrementals);
  void RegisterAndAnnounce(const std::vector<engine::Ref<IncrementalData>>& incrementals);
  void StartGemTutorial();
  bool IsAnyHCUnitBuyable();
  void EndTutorialAfterPurchase();
  engine::Routine WaitAndShowSCTuto();

  engine::Ref<FSMManager> m_FSMManager;
  engine::Ref<SaveManager> m_SaveManager;
  engine::Ref<IncrementalView> m_IncrementalView;
  engine::Ref<CurrencyView> m_CurrencyView;
  std::vector<engine::Ref<IncrementalData>> m_IncrementalsHC;
  std::vector<engine::Ref<IncrementalData>> m_IncrementalsSC;
  std::unordered_map<std::string, engine::Ref<IncrementalData>> m_IncrementalDic;
  engine::Ref<IncrementalData> m_StepUpData;
  bool m_IsHCTutoDisplayed = false;
  bool m_IsSCTutoDisplayed = false;
};

}  // namespace game
