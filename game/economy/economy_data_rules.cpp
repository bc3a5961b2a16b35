/*
 * Checks the upgrade records and the game scene's upgrade panel and counters, adding each problem
 * found to a report instead of stopping at the first. CheckEconomyData runs the catalogue check,
 * looks for the manager, then checks the panel and the counters. The catalogue check works from
 * the asset folders alone; the others read the scene.
 */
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

// One resource folder of upgrades: the currency its records must use and the keys that must be
// found in it.
struct Folder {
  const char* resourcePath;
  bool isSoftCurrency;
  std::vector<const char*> requiredKeys;
};

// A value counts units joining the army or a heal percentage: no army or heal the game can
// play goes past this, and the army checks count the units of every step.
constexpr int kMostValue = 1000;

// Both ends are allowed: 0 and 1000 pass, while -1 and 1001 are reported.
void CheckValue(const std::string& file, const char* field, int value, DataReport& report) {
  if (value < 0 || value > kMostValue)
    report.Add(file, field,
               "expected a value from 0 to " + std::to_string(kMostValue) + ", found " +
                   std::to_string(value));
}

// The checks are independent, so one bad record can add several entries. The currency flag is
// compared with that of the folder the record was loaded from.
void CheckRecord(const IncrementalData& record, bool isSoftCurrency, DataReport& report) {
  const std::string& file = record.path();
  CheckValue(file, "m_BaseValue", record.m_BaseValue, report);
  CheckValue(file, "m_ValueOffset", record.m_ValueOffset, report);
  if (record.m_Key.empty())
    report.Add(file, "m_Key", "expected a key, found an empty text");
  if (record.m_IsSoftCurrency != isSoftCurrency)
    report.Add(file, "m_IsSoftCurrency",
               std::string("expected ") + (isSoftCurrency ? "true" : "false") +
                   " for a record of this folder");
  if (record.m_BasePrice < 0)
    report.Add(file, "m_BasePrice",
               "expected a price of 0 or more, found " + std::to_string(record.m_BasePrice));
  // Written as a negated comparison so that NaN, for which every ordering test is false, is
  // reported along with zero and negative factors.
  if (!(record.m_Factor > 0))
    report.Add(file, "m_Factor",
               "expected a factor above 0, found " + DataReport::Number(record.m_Factor));
  // -1 stands for no maximum, so it passes, as does 0; -2 is the first whole number reported.
  if (record.m_MaxStep < -1)
    report.Add(file, "m_MaxStep",
               "expected -1 (no maximum) or a step of 0 or more, found " +
                   std::to_string(record.m_MaxStep));
}

void CheckCatalogue(DataReport& report) {
  const Folder folders[] = {
      {IncrementalManager::c_HCResourcePath, false, {"HC_Dino", "HC_Archer"}},
      {IncrementalManager::c_SCResourcePath, true, {"SC_Dino", "SC_Archer", "SC_Heal"}}};
  // Shared by both folders, so a key used once in each is still found to be a duplicate.
  std::map<std::string, std::string> fileOfKey;
  for (const Folder& folder : folders) {
    const std::string where = std::string("resources/") + folder.resourcePath;
    std::vector<IncrementalData*> records =
        engine::AssetDatabase::LoadAll<IncrementalData>(folder.resourcePath);
    for (const IncrementalData* record : records) {
      CheckRecord(*record, folder.isSoftCurrency, report);
      // emplace keeps the first file when a key comes again, so the entry for a later duplicate
      // can name the earlier one. Empty keys land in the map too, but are left out here because
      // CheckRecord has already reported them.
      auto [first, added] = fileOfKey.emplace(record->m_Key, record->path());
      if (!added && !record->m_Key.empty())
        report.Add(record->path(), "m_Key",
                   "expected a key of no other upgrade, \"" + record->m_Key +
                       "\" is also the key of " + first->second);
    }
    for (const char* key : folder.requiredKeys) {
      auto found = fileOfKey.find(key);
      // rfind from position 0 tests whether the path starts with this folder, so a required key
      // found elsewhere counts as missing. If "SC_Heal" is first met in the gem folder, a second
      // record in the coin folder is reported as a duplicate, and the key is also reported as
      // missing there, since the map still holds the gem path.
      if (found == fileOfKey.end() || found->second.rfind(where, 0) != 0)
        report.Add(where, "m_Key", std::string("expected an upgrade with the key \"") + key + "\"");
    }
  }
}

// The button's Init and Refresh use these eight references directly, so the template needs them
// all. The "m_ButtonPrefab." prefix shows that the field belongs to the template, since the rules
// object carries the panel's type name.
void CheckButtonTemplate(const IncrementalButton& button, SceneReferenceRules& rules) {
  rules.Require(button.m_NameText, "m_ButtonPrefab.m_NameText", "a Text");
  rules.Require(button.m_PriceContainer, "m_ButtonPrefab.m_PriceContainer", "an object");
  rules.Require(button.m_CurrencyIcon, "m_ButtonPrefab.m_CurrencyIcon", "an Image");
  rules.Require(button.m_PriceText, "m_ButtonPrefab.m_PriceText", "a Text");
  rules.Require(button.m_StepText, "m_ButtonPrefab.m_StepText", "a Text");
  rules.Require(button.m_Icon, "m_ButtonPrefab.m_Icon", "an Image");
  rules.Require(button.m_ValueText, "m_ButtonPrefab.m_ValueText", "a Text");
  rules.Require(button.m_Button, "m_ButtonPrefab.m_Button", "a Button");
}

void CheckPanel(const engine::Scene& gameScene, DataReport& report) {
  const IncrementalView* panel = FindView<IncrementalView>(gameScene, report);
  if (!panel)
    return;
  SceneReferenceRules rules(engine::TypeName<IncrementalView>(), report);
  rules.Require(panel->m_ButtonContainer, "m_ButtonContainer", "a RectTransform");
  rules.Require(panel->m_TutoContainer, "m_TutoContainer", "an object");
  rules.Require(panel->m_GemTuto, "m_GemTuto", "an object");
  rules.Require(panel->m_CoinTuto, "m_CoinTuto", "an object");
  // The result of Require guards the dereference: without a template only the missing template is
  // reported, not its fields.
  if (rules.Require(panel->m_ButtonPrefab, "m_ButtonPrefab", "an IncrementalButton template"))
    CheckButtonTemplate(*panel->m_ButtonPrefab, rules);
}

// CurrencyView uses these four references directly, the containers already in Awake, so all must
// be set in the scene.
void CheckCounters(const engine::Scene& gameScene, DataReport& report) {
  const CurrencyView* counters = FindView<CurrencyView>(gameScene, report);
  if (!counters)
    return;
  SceneReferenceRules rules(engine::TypeName<CurrencyView>(), report);
  rules.Require(counters->m_HCContainer, "m_HCContainer", "a RectTransform");
  rules.Require(counters->m_SCContainer, "m_SCContainer", "a RectTransform");
  rules.Require(counters->m_HCText, "m_HCText", "a Text");
  rules.Require(counters->m_SCText, "m_SCText", "a Text");
}

}  // namespace

void CheckEconomyData(const engine::Scene& gameScene, DataReport& report) {
  CheckCatalogue(report);
  if (!gameScene.FindObjectOfType<IncrementalManager>())
    report.Add(SceneReferenceRules::c_GameScene, "IncrementalManager",
               "expected one IncrementalManager in the game scene");
  CheckPanel(gameScene, report);
  CheckCounters(gameScene, report);
}

}  // namespace game
