/*
 * Checks that the game scene holds its screens and that their references are set, and writes the
 * gaps to a report. CheckScreensData runs the checks in turn; those that look into fields first
 * find their component and skip the fields when it is absent. A failed check does not stop the
 * later ones, so a single run can report gaps in several screens.
 */
#include "game/screens/screens_data_rules.h"

#include <string>

#include "game/base/scene_reference_rules.h"
#include "game/screens/bonus_item.h"
#include "game/screens/bonus_scrolling.h"
#include "game/screens/bonus_view.h"
#include "game/screens/failure_view.h"
#include "game/screens/main_menu_view.h"
#include "game/screens/progression_view.h"
#include "game/screens/save_problem_notice.h"
#include "game/screens/success_view.h"
#include "game/screens/ui_binding.h"

namespace game {
namespace {

using engine::DataReport;

// One template serves both end screens because they share these three references; T selects the
// view to find and the type name given to the rules.
template <class T>
void CheckLevelEndView(const engine::Scene& gameScene, DataReport& report) {
  const T* view = FindView<T>(gameScene, report);
  if (!view)
    return;
  SceneReferenceRules rules(engine::TypeName<T>(), report);
  rules.Require(view->m_LevelText, "m_LevelText", "a Text");
  rules.Require(view->m_PanelAnimator, "m_PanelAnimator", "an Animator");
  rules.Require(view->m_ButtonAnimator, "m_ButtonAnimator", "an Animator");
}

// Field paths grow from the name passed in, such as m_LeftScrolling.m_ItemPrefab.m_Icon, which
// tells the two reels apart. The reel and its item template are each tested before being
// dereferenced.
void CheckReel(const engine::Ref<BonusScrolling>& reel, const std::string& field,
               SceneReferenceRules& rules) {
  if (!rules.Require(reel, field, "a BonusScrolling"))
    return;
  rules.Require(reel->m_Content, field + ".m_Content", "a RectTransform");
  // The same test as in BonusScrolling::CanLand, NaN included: a reel that fails it would refuse
  // to spin.
  if (!(reel->m_ItemHeight > 0))
    rules.Report(field + ".m_ItemHeight", "expected an item height above 0, found " +
                                              DataReport::Number(reel->m_ItemHeight));
  if (!rules.Require(reel->m_ItemPrefab, field + ".m_ItemPrefab", "a BonusItem template"))
    return;
  // BonusItem::Init uses these three references without testing them first.
  const BonusItem& item = *reel->m_ItemPrefab;
  rules.Require(item.m_Icon, field + ".m_ItemPrefab.m_Icon", "an Image");
  rules.Require(item.m_Desc, field + ".m_ItemPrefab.m_Desc", "a Text");
  rules.Require(item.m_Sunshaft, field + ".m_ItemPrefab.m_Sunshaft", "an object");
}

void CheckBonusView(const engine::Scene& gameScene, DataReport& report) {
  const BonusView* view = FindView<BonusView>(gameScene, report);
  if (!view)
    return;
  SceneReferenceRules rules(engine::TypeName<BonusView>(), report);
  CheckReel(view->m_LeftScrolling, "m_LeftScrolling", rules);
  CheckReel(view->m_RightScrolling, "m_RightScrolling", rules);
  rules.Require(view->m_LeftButton, "m_LeftButton", "a Button");
  rules.Require(view->m_RightButton, "m_RightButton", "a Button");
}

void CheckSaveProblemNotice(const engine::Scene& gameScene, DataReport& report) {
  const std::string type = engine::TypeName<SaveProblemNotice>();
  // The notice is a plain Behaviour, not a View, so it is looked up in the scene directly and its
  // absence is reported here.
  const SaveProblemNotice* notice = gameScene.FindObjectOfType<SaveProblemNotice>();
  if (!notice) {
    report.Add(SceneReferenceRules::c_GameScene, type,
               "expected one " + type + " in the game scene");
    return;
  }
  SceneReferenceRules rules(type, report);
  // SaveProblemNotice skips a panel or text that is not set, so at run time the gap would raise no
  // error from its own code.
  rules.Require(notice->m_Panel, "m_Panel", "an object");
  rules.Require(notice->m_Reason, "m_Reason", "a Text");
}

}  // namespace

void CheckScreensData(const engine::Scene& gameScene, DataReport& report) {
  if (!gameScene.FindObjectOfType<UIBinding>())
    report.Add(SceneReferenceRules::c_GameScene, "UIBinding",
               "expected one UIBinding in the game scene");
  if (const MainMenuView* menu = FindView<MainMenuView>(gameScene, report))
    SceneReferenceRules(engine::TypeName<MainMenuView>(), report)
        .Require(menu->m_LevelText, "m_LevelText", "a Text");
  CheckSaveProblemNotice(gameScene, report);
  // The result is dropped because ProgressionView adds no fields of its own to check.
  FindView<ProgressionView>(gameScene, report);
  CheckLevelEndView<SuccessView>(gameScene, report);
  CheckLevelEndView<FailureView>(gameScene, report);
  CheckBonusView(gameScene, report);
}

}  // namespace game
