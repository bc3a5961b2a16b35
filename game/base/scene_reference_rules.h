#pragma once

#include <string>

#include "game/base/view.h"
#include "platform/assets/data_report.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

namespace game {

// Reports the references a component of the game scene cannot work without, each under
// "<Type>.<field>" of the scene file.
class SceneReferenceRules {
 public:
  static constexpr const char* c_GameScene = "scenes/Game.json";

  SceneReferenceRules(std::string _Type, engine::DataReport& _Report)
      : m_Type(std::move(_Type)), m_Report(_Report) {}

  // True when set; otherwise reports what was expected.
  template <class R>
  bool Require(const engine::Ref<R>& _Reference, const std::string& _Field,
               const std::string& _Expected) {
    if (_Reference)
      return true;
    Report(_Field, "expected " + _Expected + ", found none");
    return false;
  }
  void Report(const std::string& _Field, const std::string& _Problem) {
    m_Report.Add(c_GameScene, m_Type + "." + _Field, _Problem);
  }

 private:
  std::string m_Type;
  engine::DataReport& m_Report;
};

// The scene's view of type T, reported as missing when there is none; a view without its
// canvas group is reported too.
template <class T>
const T* FindView(const engine::Scene& _GameScene, engine::DataReport& _Report) {
  const T* view = _GameScene.FindObjectOfType<T>();
  if (!view) {
    _Report.Add(SceneReferenceRules::c_GameScene, engine::TypeName<T>(),
                "expected one " + engine::TypeName<T>() + " in the game scene");
    return nullptr;
  }
  SceneReferenceRules(engine::TypeName<T>(), _Report)
      .Require(view->m_Group, "m_Group", "a CanvasGroup");
  return view;
}

}  // namespace game
