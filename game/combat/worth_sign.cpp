#include "game/combat/worth_sign.h"

#include <algorithm>
#include <string>

#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {
namespace {

// Beyond this the worth no longer fits an int; no unit level comes near it.
constexpr int kHighestShownLevel = 30;

}  // namespace

void WorthSign::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Label", m_Label);
  v.Field("m_Back", m_Back);
  v.Field("m_LevelColors", m_LevelColors);
}

void WorthSign::Show(int level) {
  const bool merged = level > 0;
  gameObject()->SetActive(merged);
  if (!merged)
    return;
  const int shown = std::min(level, kHighestShownLevel);
  // Appended rather than "x" + ...: GCC 12 at -O3 reports a false -Wrestrict on that form.
  if (m_Label)
    m_Label->SetText(std::string("x").append(std::to_string(1 << shown)));
  if (m_Back && !m_LevelColors.empty())
    m_Back->SetColor(m_LevelColors[std::min<size_t>(shown - 1, m_LevelColors.size() - 1)]);
}

}  // namespace game
