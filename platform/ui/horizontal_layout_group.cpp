/*
 * Places children in a row at each LateUpdate or on a direct Rebuild. Rebuild gathers the children
 * that take part, lets Place position them and stores in m_LastPass what the pass read; the next
 * call returns early when nothing differs from that record. Part of the comparison is a layout
 * change count shared by all elements, so a change elsewhere in the interface also makes the row
 * run again.
 */
#include "platform/ui/horizontal_layout_group.h"

#include <cstddef>
#include <sstream>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object_cast.h"
#include "platform/math/same_bits.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

bool SamePadding(const RectOffset& a, const RectOffset& b) {
  return SameBits(std::array{a.m_Left, a.m_Right, a.m_Top, a.m_Bottom},
                  {b.m_Left, b.m_Right, b.m_Top, b.m_Bottom});
}

// Children on their way out (cleared buttons) leave no gap for their replacements.
bool TakesPart(const RectTransform* child) {
  return child && child->gameObject()->activeSelf() && !child->gameObject()->IsBeingDestroyed();
}

// Whether the children taking part are these, in this order; asked every frame, so it lists
// nothing.
bool AreTakingPart(const RectTransform& container, const std::vector<RectTransform*>& children) {
  std::size_t next = 0;
  for (int i = 0; i < container.childCount(); ++i) {
    auto* child = ObjectCast<RectTransform>(container.GetChild(i));
    if (!TakesPart(child))
      continue;
    // Recorded pointers are compared and never followed, so the record may name children that are
    // gone. With A, B recorded, finding A, C fails here, and finding A alone fails at the final
    // count.
    if (next == children.size() || children[next] != child)
      return false;
    ++next;
  }
  return next == children.size();
}

}  // namespace

void HorizontalLayoutGroup::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Spacing", m_Spacing);
  v.Field("m_Padding", m_Padding);
  v.Field("m_ChildAlignment", m_ChildAlignment);
}

std::optional<Component::FieldProblem> HorizontalLayoutGroup::CheckReadFields() const {
  // Written this way round, the test also reports a NaN spacing.
  if (m_Spacing >= 0)
    return std::nullopt;
  std::ostringstream found;
  found << m_Spacing;
  return FieldProblem{"m_Spacing", "expected a spacing of 0 or more, found " + found.str()};
}

void HorizontalLayoutGroup::LateUpdate() {
  Rebuild();
}

void HorizontalLayoutGroup::Rebuild() {
  auto* container = ObjectCast<RectTransform>(transform());
  if (!container)
    return;
  // Laid out once more from the same children, fields and layout, it would write back what
  // the last pass left, provided that pass itself changed nothing.
  if (m_LastPass && m_LastPass->unchanged &&
      m_LastPass->layoutChanges == RectTransform::layoutChanges() &&
      SameBits(m_LastPass->spacing, m_Spacing) && SamePadding(m_LastPass->padding, m_Padding) &&
      m_LastPass->childAlignment == m_ChildAlignment &&
      AreTakingPart(*container, m_LastPass->children))
    return;
  std::vector<RectTransform*> children;
  for (int i = 0; i < container->childCount(); ++i) {
    auto* child = ObjectCast<RectTransform>(container->GetChild(i));
    if (TakesPart(child))
      children.push_back(child);
  }
  // Place needs at least one child: its size() - 1 would wrap around at zero.
  if (children.empty())
    return;
  // An equal count before and after shows that the pass altered nothing. A pass that did alter
  // something is followed by another, and skipping starts only once one leaves the count still.
  const std::uint64_t changesBefore = RectTransform::layoutChanges();
  Place(*container, children);
  const std::uint64_t changesAfter = RectTransform::layoutChanges();
  m_LastPass = Pass{std::move(children), m_Spacing,    m_Padding,
                    m_ChildAlignment,    changesAfter, changesBefore == changesAfter};
}

void HorizontalLayoutGroup::Place(RectTransform& container,
                                  const std::vector<RectTransform*>& children) {
  Rect area = container.rect();
  float left = area.xMin() + m_Padding.m_Left;
  float top = area.yMax() - m_Padding.m_Top;
  float innerWidth = area.width - m_Padding.m_Left - m_Padding.m_Right;
  float innerHeight = area.height - m_Padding.m_Top - m_Padding.m_Bottom;
  float rowWidth = m_Spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* child : children)
    rowWidth += child->rect().width;

  // The slack is shared out by alignment. An inner width of 280 with children of 100 and 50 spaced
  // 5 apart leaves 280 - 155 = 125, so a fraction of 0.5 starts the row 62.5 from the left. A row
  // too wide gives negative slack and sticks out.
  float x = left + (innerWidth - rowWidth) * HorizontalFraction(m_ChildAlignment);
  Vector2 topLeft{0.0f, 1.0f};
  for (RectTransform* child : children) {
    // Read before the anchors change, because the size depends on them. A child stretched across
    // 200 with a size delta of -20 is 180 wide; once its anchors meet in one point, the delta
    // itself must be 180.
    Vector2 size = child->rect().size();
    if (child->anchorMin() != topLeft || child->anchorMax() != topLeft ||
        child->sizeDelta() != size) {
      child->SetAnchorMin(topLeft);
      child->SetAnchorMax(topLeft);
      child->SetSizeDelta(size);
    } else {
      child->UpdatePlacement();  // what the three setters come to when nothing changes
    }
    float childTop = top - (innerHeight - size.y) * (1.0f - VerticalFraction(m_ChildAlignment));
    Vector2 pivot = child->pivot();
    Vector2 pivotAt{x + pivot.x * size.x, childTop - size.y + pivot.y * size.y};
    // With both anchors at the top-left corner, the anchored position is measured from there.
    child->SetAnchoredPosition(pivotAt - Vector2{area.xMin(), area.yMax()});
    x += size.x + m_Spacing;
  }
}

}  // namespace engine
