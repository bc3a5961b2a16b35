#include "platform/ui/horizontal_layout_group.h"

#include <sstream>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object_cast.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void HorizontalLayoutGroup::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Spacing", m_Spacing);
  v.Field("m_Padding", m_Padding);
  v.Field("m_ChildAlignment", m_ChildAlignment);
}

std::optional<Component::FieldProblem> HorizontalLayoutGroup::CheckReadFields() const {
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
  // Children on their way out (cleared buttons) leave no gap for their replacements.
  std::vector<RectTransform*> children;
  for (int i = 0; i < container->childCount(); ++i) {
    auto* child = ObjectCast<RectTransform>(container->GetChild(i));
    if (child && child->gameObject()->activeSelf() && !child->gameObject()->IsBeingDestroyed())
      children.push_back(child);
  }
  if (children.empty())
    return;

  Rect area = container->rect();
  float left = area.xMin() + m_Padding.m_Left;
  float top = area.yMax() - m_Padding.m_Top;
  float innerWidth = area.width - m_Padding.m_Left - m_Padding.m_Right;
  float innerHeight = area.height - m_Padding.m_Top - m_Padding.m_Bottom;
  float rowWidth = m_Spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* child : children)
    rowWidth += child->rect().width;

  float x = left + (innerWidth - rowWidth) * HorizontalFraction(m_ChildAlignment);
  Vector2 topLeft{0.0f, 1.0f};
  for (RectTransform* child : children) {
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
    child->SetAnchoredPosition(pivotAt - Vector2{area.xMin(), area.yMax()});
    x += size.x + m_Spacing;
  }
}

}  // namespace engine
