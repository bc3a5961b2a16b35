/*
 * Polls the preferences for a save problem's cause and shows or hides a panel to match. Awake
 * makes the first check and Update repeats it; text and panel change only when the cause does.
 */
#include "game/screens/save_problem_notice.h"

#include <cctype>

#include "platform/assets/field_visitor.h"
#include "platform/prefs/preferences.h"

namespace game {
namespace {

// The platform words its causes for a log line; on screen they start a sentence.
std::string AsSentence(std::string cause) {
  // toupper is undefined for negative values other than EOF, hence the unsigned char.
  if (!cause.empty())
    cause[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cause[0])));
  return cause;
}

}  // namespace

void SaveProblemNotice::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Panel", m_Panel);
  v.Field("m_Reason", m_Reason);
}

void SaveProblemNotice::Awake() {
  // m_Cause starts empty, so with no problem the check below returns early and would not hide the
  // panel.
  if (m_Panel)
    m_Panel->SetActive(false);
  FollowTheSaveProblem();
}

void SaveProblemNotice::Update() {
  FollowTheSaveProblem();
}

void SaveProblemNotice::FollowTheSaveProblem() {
  const std::string cause = engine::Preferences::SaveProblemCause();
  if (cause == m_Cause)
    return;
  m_Cause = cause;
  m_Shown = !cause.empty();
  if (m_Reason && m_Shown)
    m_Reason->SetText(AsSentence(cause));
  if (m_Panel)
    m_Panel->SetActive(m_Shown);
}

}  // namespace game
