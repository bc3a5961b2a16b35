#include "game/screens/save_problem_notice.h"

#include <cctype>

#include "platform/assets/field_visitor.h"
#include "platform/prefs/preferences.h"

namespace game {
namespace {

// The platform words its causes for a log line; on screen they start a sentence.
std::string AsSentence(std::string _Cause) {
  if (!_Cause.empty())
    _Cause[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(_Cause[0])));
  return _Cause;
}

}  // namespace

void SaveProblemNotice::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Panel", m_Panel);
  v.Field("m_Reason", m_Reason);
}

void SaveProblemNotice::Awake() {
  if (m_Panel)
    m_Panel->SetActive(false);
  ShowOnceAProblemArises();
}

void SaveProblemNotice::Update() {
  ShowOnceAProblemArises();
}

void SaveProblemNotice::ShowOnceAProblemArises() {
  if (m_Shown)
    return;
  const std::string cause = engine::Preferences::SaveProblemCause();
  if (cause.empty())
    return;
  m_Shown = true;
  if (m_Reason)
    m_Reason->SetText(AsSentence(cause));
  if (m_Panel)
    m_Panel->SetActive(true);
}

}  // namespace game
