#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/rect_offset.h"
#include "platform/ui/text_anchor.h"

namespace engine {

class RectTransform;

// Lines up the active children of its element from left to right in sibling order,
// m_Spacing apart, each keeping its own size, inside the padded rectangle. The row as a
// whole, and each child within the row's height, is placed by m_ChildAlignment. Children
// are re-anchored to the container's top-left corner. Runs after every frame's updates;
// Rebuild() applies it at once (after adding buttons, before reading their rectangles).
class HorizontalLayoutGroup : public Behaviour {
 public:
  float m_Spacing = 0;
  RectOffset m_Padding;
  TextAnchor m_ChildAlignment = TextAnchor::UPPER_LEFT;

  void Visit(FieldVisitor& v) override;
  // Children laid over one another read as one.
  std::optional<FieldProblem> CheckReadFields() const override;
  void LateUpdate() override;

  float spacing() const { return m_Spacing; }
  void SetSpacing(float spacing) { m_Spacing = spacing; }
  void Rebuild();

 private:
  // What the last pass read, and whether it changed anything a layout reads.
  struct Pass {
    std::vector<RectTransform*> children;
    float spacing;
    RectOffset padding;
    TextAnchor childAlignment;
    std::uint64_t layoutChanges;
    bool unchanged;
  };
  void Place(RectTransform& container, const std::vector<RectTransform*>& children);

  std::optional<Pass> m_LastPass;
};

}  // namespace engine
