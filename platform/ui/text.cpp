/*
 * Hands a label's fields to a visitor, the base class's first, and gives its text as styled runs
 * or as plain words.
 */
#include "platform/ui/text.h"

#include "platform/assets/field_visitor.h"

namespace engine {

void Text::Visit(FieldVisitor& v) {
  Graphic::Visit(v);
  v.Field("m_Text", m_Text);
  v.Field("m_FontSize", m_FontSize);
  v.Field("m_Alignment", m_Alignment);
  v.Field("m_RichText", m_RichText);
}

std::vector<TextRun> Text::Runs() const {
  TextRun style{"", m_Color, false, m_FontSize};
  if (m_RichText)
    return ParseRichText(m_Text, style);
  // An empty label gives no run, just as the markup parser drops empty pieces.
  if (m_Text.empty())
    return {};
  style.text = m_Text;
  return {style};
}

std::string Text::PlainText() const {
  return m_RichText ? StripRichText(m_Text) : m_Text;
}

}  // namespace engine
