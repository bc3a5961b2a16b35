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

  SceneReferenceRules(std::string type, engine::DataReport& report)
      : m_Type(std::move(type)), m_Report(report) {}

  // True when set; otherwise reports what was expected.
  template <class R>
  bool Require(const engine::Ref<R>& reference, const std::string& field,
               const std::string& expected) {
    if (reference)
      return true;
    Report(field, "expected " + expected + ", found none");
    return false;
  }
  void Report(const std::string& field, const std::string& problem) {
    m_Report.Add(c_GameScene, m_Type + "." + field, problem);
  }

 private:
  std::string m_Type;
  engine::DataReport& m_Report;
};

// The scene's view of type T, reported as missing when there is none; a view without its
// canvas group is reported too.
template <class T>
const T* FindView(const engine::Scene& gameScene, engine::DataReport& report) {
  const T* view = gameScene.FindObjectOfType<T>();
  if (!view) {
    report.Add(SceneReferenceRules::c_GameScene, engine::TypeName<T>(),
               "expected one " + engine::TypeName<T>() + " in the game scene");
    return nullptr;
  }
  SceneReferenceRules(engine::TypeName<T>(), report)
      .Require(view->m_Group, "m_Group", "a CanvasGroup");
  return view;
}

}  // namespace game
