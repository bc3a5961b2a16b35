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

template <class T>
void CheckLevelEndView(const engine::Scene& _GameScene, DataReport& _Report) {
  const T* view = FindView<T>(_GameScene, _Report);
  if (!view)
    return;
  SceneReferenceRules rules(engine::TypeName<T>(), _Report);
  rules.Require(view->m_LevelText, "m_LevelText", "a Text");
  rules.Require(view->m_PanelAnimator, "m_PanelAnimator", "an Animator");
  rules.Require(view->m_ButtonAnimator, "m_ButtonAnimator", "an Animator");
}

void CheckReel(const engine::Ref<BonusScrolling>& _Reel, const std::string& _Field,
               SceneReferenceRules& _Rules) {
  if (!_Rules.Require(_Reel, _Field, "a BonusScrolling"))
    return;
  _Rules.Require(_Reel->m_Content, _Field + ".m_Content", "a RectTransform");
  if (!(_Reel->m_ItemHeight > 0))
    _Rules.Report(_Field + ".m_ItemHeight", "expected an item height above 0, found " +
                                                DataReport::Number(_Reel->m_ItemHeight));
  if (!_Rules.Require(_Reel->m_ItemPrefab, _Field + ".m_ItemPrefab", "a BonusItem template"))
    return;
  const BonusItem& item = *_Reel->m_ItemPrefab;
  _Rules.Require(item.m_Icon, _Field + ".m_ItemPrefab.m_Icon", "an Image");
  _Rules.Require(item.m_Desc, _Field + ".m_ItemPrefab.m_Desc", "a Text");
  _Rules.Require(item.m_Sunshaft, _Field + ".m_ItemPrefab.m_Sunshaft", "an object");
}

void CheckBonusView(const engine::Scene& _GameScene, DataReport& _Report) {
  const BonusView* view = FindView<BonusView>(_GameScene, _Report);
  if (!view)
    return;
  SceneReferenceRules rules(engine::TypeName<BonusView>(), _Report);
  CheckReel(view->m_LeftScrolling, "m_LeftScrolling", rules);
  CheckReel(view->m_RightScrolling, "m_RightScrolling", rules);
  rules.Require(view->m_LeftButton, "m_LeftButton", "a Button");
  rules.Require(view->m_RightButton, "m_RightButton", "a Button");
}

void CheckSaveProblemNotice(const engine::Scene& _GameScene, DataReport& _Report) {
  const std::string type = engine::TypeName<SaveProblemNotice>();
  const SaveProblemNotice* notice = _GameScene.FindObjectOfType<SaveProblemNotice>();
  if (!notice) {
    _Report.Add(SceneReferenceRules::c_GameScene, type,
                "expected one " + type + " in the game scene");
    return;
  }
  SceneReferenceRules rules(type, _Report);
  rules.Require(notice->m_Panel, "m_Panel", "an object");
  rules.Require(notice->m_Reason, "m_Reason", "a Text");
}

}  // namespace

void CheckScreensData(const engine::Scene& _GameScene, DataReport& _Report) {
  if (!_GameScene.FindObjectOfType<UIBinding>())
    _Report.Add(SceneReferenceRules::c_GameScene, "UIBinding",
                "expected one UIBinding in the game scene");
  if (const MainMenuView* menu = FindView<MainMenuView>(_GameScene, _Report))
    SceneReferenceRules(engine::TypeName<MainMenuView>(), _Report)
        .Require(menu->m_LevelText, "m_LevelText", "a Text");
  CheckSaveProblemNotice(_GameScene, _Report);
  FindView<ProgressionView>(_GameScene, _Report);
  CheckLevelEndView<SuccessView>(_GameScene, _Report);
  CheckLevelEndView<FailureView>(_GameScene, _Report);
  CheckBonusView(_GameScene, _Report);
}

}  // namespace game
