#include "game/economy/economy_data_rules.h"

#include <map>
#include <string>
#include <vector>

#include "game/base/scene_reference_rules.h"
#include "game/economy/currency_view.h"
#include "game/economy/incremental_button.h"
#include "game/economy/incremental_data.h"
#include "game/economy/incremental_manager.h"
#include "game/economy/incremental_view.h"
#include "platform/assets/asset_database.h"

namespace game {
namespace {

using engine::DataReport;

struct Folder {
  const char* resourcePath;
  bool isSoftCurrency;
  std::vector<const char*> requiredKeys;
};

// A value counts units joining the army or a heal percentage: no army or heal the game can
// play goes past this, and the army checks count the units of every step.
constexpr int kMostValue = 1000;

void CheckValue(const std::string& _File, const char* _Field, int _Value, DataReport& _Report) {
  if (_Value < 0 || _Value > kMostValue)
    _Report.Add(_File, _Field,
                "expected a value from 0 to " + std::to_string(kMostValue) + ", found " +
                    std::to_string(_Value));
}

void CheckRecord(const IncrementalData& _Record, bool _IsSoftCurrency, DataReport& _Report) {
  const std::string& file = _Record.path();
  CheckValue(file, "m_BaseValue", _Record.m_BaseValue, _Report);
  CheckValue(file, "m_ValueOffset", _Record.m_ValueOffset, _Report);
  if (_Record.m_Key.empty())
    _Report.Add(file, "m_Key", "expected a key, found an empty text");
  if (_Record.m_IsSoftCurrency != _IsSoftCurrency)
    _Report.Add(file, "m_IsSoftCurrency",
                std::string("expected ") + (_IsSoftCurrency ? "true" : "false") +
                    " for a record of this folder");
  if (_Record.m_BasePrice < 0)
    _Report.Add(file, "m_BasePrice",
                "expected a price of 0 or more, found " + std::to_string(_Record.m_BasePrice));
  if (!(_Record.m_Factor > 0))
    _Report.Add(file, "m_Factor",
                "expected a factor above 0, found " + DataReport::Number(_Record.m_Factor));
  if (_Record.m_MaxStep < -1)
    _Report.Add(file, "m_MaxStep",
                "expected -1 (no maximum) or a step of 0 or more, found " +
                    std::to_string(_Record.m_MaxStep));
}

void CheckCatalogue(DataReport& _Report) {
  const Folder folders[] = {
      {IncrementalManager::c_HCResourcePath, false, {"HC_Dino", "HC_Archer"}},
      {IncrementalManager::c_SCResourcePath, true, {"SC_Dino", "SC_Archer", "SC_Heal"}}};
  std::map<std::string, std::string> fileOfKey;
  for (const Folder& folder : folders) {
    const std::string where = std::string("resources/") + folder.resourcePath;
    std::vector<IncrementalData*> records =
        engine::AssetDatabase::LoadAll<IncrementalData>(folder.resourcePath);
    for (const IncrementalData* record : records) {
      CheckRecord(*record, folder.isSoftCurrency, _Report);
      auto [first, added] = fileOfKey.emplace(record->m_Key, record->path());
      if (!added && !record->m_Key.empty())
        _Report.Add(record->path(), "m_Key",
                    "expected a key of no other upgrade, \"" + record->m_Key +
                        "\" is also the key of " + first->second);
    }
    for (const char* key : folder.requiredKeys) {
      auto found = fileOfKey.find(key);
      if (found == fileOfKey.end() || found->second.rfind(where, 0) != 0)
        _Report.Add(where, "m_Key",
                    std::string("expected an upgrade with the key \"") + key + "\"");
    }
  }
}

void CheckButtonTemplate(const IncrementalButton& _Button, SceneReferenceRules& _Rules) {
  _Rules.Require(_Button.m_NameText, "m_ButtonPrefab.m_NameText", "a Text");
  _Rules.Require(_Button.m_PriceContainer, "m_ButtonPrefab.m_PriceContainer", "an object");
  _Rules.Require(_Button.m_CurrencyIcon, "m_ButtonPrefab.m_CurrencyIcon", "an Image");
  _Rules.Require(_Button.m_PriceText, "m_ButtonPrefab.m_PriceText", "a Text");
  _Rules.Require(_Button.m_StepText, "m_ButtonPrefab.m_StepText", "a Text");
  _Rules.Require(_Button.m_Icon, "m_ButtonPrefab.m_Icon", "an Image");
  _Rules.Require(_Button.m_ValueText, "m_ButtonPrefab.m_ValueText", "a Text");
  _Rules.Require(_Button.m_Button, "m_ButtonPrefab.m_Button", "a Button");
}

void CheckPanel(const engine::Scene& _GameScene, DataReport& _Report) {
  const IncrementalView* panel = FindView<IncrementalView>(_GameScene, _Report);
  if (!panel)
    return;
  SceneReferenceRules rules(engine::TypeName<IncrementalView>(), _Report);
  rules.Require(panel->m_ButtonContainer, "m_ButtonContainer", "a RectTransform");
  rules.Require(panel->m_TutoContainer, "m_TutoContainer", "an object");
  rules.Require(panel->m_GemTuto, "m_GemTuto", "an object");
  rules.Require(panel->m_CoinTuto, "m_CoinTuto", "an object");
  if (rules.Require(panel->m_ButtonPrefab, "m_ButtonPrefab", "an IncrementalButton template"))
    CheckButtonTemplate(*panel->m_ButtonPrefab, rules);
}

void CheckCounters(const engine::Scene& _GameScene, DataReport& _Report) {
  const CurrencyView* counters = FindView<CurrencyView>(_GameScene, _Report);
  if (!counters)
    return;
  SceneReferenceRules rules(engine::TypeName<CurrencyView>(), _Report);
  rules.Require(counters->m_HCContainer, "m_HCContainer", "a RectTransform");
  rules.Require(counters->m_SCContainer, "m_SCContainer", "a RectTransform");
  rules.Require(counters->m_HCText, "m_HCText", "a Text");
  rules.Require(counters->m_SCText, "m_SCText", "a Text");
}

}  // namespace

void CheckEconomyData(const engine::Scene& _GameScene, DataReport& _Report) {
  CheckCatalogue(_Report);
  if (!_GameScene.FindObjectOfType<IncrementalManager>())
    _Report.Add(SceneReferenceRules::c_GameScene, "IncrementalManager",
                "expected one IncrementalManager in the game scene");
  CheckPanel(_GameScene, _Report);
  CheckCounters(_GameScene, _Report);
}

}  // namespace game
