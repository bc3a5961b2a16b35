#pragma once

#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_anchor.h"

namespace engine {

// A text label. With m_RichText (the default) its text may carry colour, bold and size
// tags ("+<color=#ffd700>15%</color>"); Runs() gives the styled pieces and PlainText()
// the words without tags. Without it the text is shown as it stands.
class Text : public Graphic {
 public:
  std::string m_Text;
  float m_FontSize = 40.0f;
  TextAnchor m_Alignment = TextAnchor::MIDDLE_CENTER;
  bool m_RichText = true;

  void Visit(FieldVisitor& v) override;

  const std::string& text() const { return m_Text; }
  void SetText(std::string text) { m_Text = std::move(text); }
  float fontSize() const { return m_FontSize; }
  void SetFontSize(float size) { m_FontSize = size; }
  TextAnchor alignment() const { return m_Alignment; }
  void SetAlignment(TextAnchor alignment) { m_Alignment = alignment; }
  bool richText() const { return m_RichText; }
  void SetRichText(bool rich) { m_RichText = rich; }

  // Styled runs, starting from the label's own colour and size.
  std::vector<TextRun> Runs() const;
  std::string PlainText() const;
};

}  // namespace engine
