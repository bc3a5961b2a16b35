/*
 * Derives an element's rectangle from its anchors, pivot and size delta within the parent's
 * rectangle, and writes the resulting position into the Transform. The anchored fields are the
 * source and the local position follows from them. m_PlacedAt keeps the last position written, so
 * that a move made directly through the Transform is noticed and taken into the anchored position
 * before the next placement. Reshaping places the whole subtree again, while moving places only
 * the element itself.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/assets/field_visitor.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/object_cast.h"
#include "platform/math/mathf.h"
#include "platform/math/same_bits.h"
#include "platform/ui/canvas.h"

namespace engine {
namespace {

const RectTransform* ParentRect(const Transform& element) {
  return ObjectCast<RectTransform>(element.parent());
}

Vector2 XY(const Vector3& v) {
  return {v.x, v.y};
}

// Looks at all four corners, because rotation or a camera can make any of them the outermost.
Rect Bounds(const std::array<Vector3, 4>& points) {
  float xMin = points[0].x, xMax = points[0].x, yMin = points[0].y, yMax = points[0].y;
  for (const Vector3& p : points) {
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  return {xMin, yMin, xMax - xMin, yMax - yMin};
}

// Whether a layout of the canvas places this element and every one above it: the
// transforms from it up to the canvas are all elements, and none above the canvas is.
bool PlacedByLayoutOf(const Transform& element, const Canvas& canvas) {
  // The canvas must sit on the element or above it, as the one from rootCanvas() does; the first
  // climb relies on meeting it.
  const Transform* top = canvas.transform();
  const Transform* t = &element;
  for (; t != top; t = t->parent()) {
    if (!ObjectCast<const RectTransform>(t))
      return false;
  }
  for (t = top->parent(); t; t = t->parent()) {
    if (ObjectCast<const RectTransform>(t))
      return false;
  }
  return true;
}

}  // namespace

void RectTransform::Visit(FieldVisitor& v) {
  Transform::Visit(v);
  v.Field("m_AnchorMin", m_AnchorMin);
  v.Field("m_AnchorMax", m_AnchorMax);
  v.Field("m_AnchoredPosition", m_AnchoredPosition);
  v.Field("m_SizeDelta", m_SizeDelta);
  v.Field("m_Pivot", m_Pivot);
}

template <class Change>
void RectTransform::Reshape(Change change) {
  const std::optional<Rect> parentArea = ParentArea();
  // Must come before the change: a direct move is measured from the anchor reference, which shifts
  // with the anchors and pivot.
  AdoptTransformMove(parentArea);
  const std::array before{m_AnchorMin, m_AnchorMax, m_Pivot, m_SizeDelta};
  change();
  // Counted only when a value really differs, so that layouts which compare the count can settle.
  if (!SameBits(before, {m_AnchorMin, m_AnchorMax, m_Pivot, m_SizeDelta}))
    LayoutChanged();
  PlaceSelf(parentArea);
  PlaceChildren(RectWithin(parentArea));
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  Reshape([&] { m_AnchorMin = anchor; });
}
void RectTransform::SetAnchorMax(Vector2 anchor) {
  Reshape([&] { m_AnchorMax = anchor; });
}
void RectTransform::SetPivot(Vector2 pivot) {
  Reshape([&] { m_Pivot = pivot; });
}
void RectTransform::SetSizeDelta(Vector2 size) {
  Reshape([&] { m_SizeDelta = size; });
}

Vector2 RectTransform::anchoredPosition() const {
  // Reports a direct move without storing it, since this is a const read.
  return MovedThroughTransform() ? XY(localPosition()) - AnchorReference(ParentArea())
                                 : m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  if (!SameBits(m_AnchoredPosition, position))
    LayoutChanged();
  // Replaces the position outright, so a pending direct move is dropped rather than adopted. The
  // children keep their places: their parent area is relative to this pivot and does not change
  // with a move.
  m_AnchoredPosition = position;
  PlaceSelf(ParentArea());
}

Rect RectTransform::rect() const {
  return RectWithin(ParentArea());
}

std::optional<Rect> RectTransform::ParentArea() const {
  // Asks the parent for its rectangle, which asks its own parent in turn, up to the first parent
  // that is not an element.
  const RectTransform* parentRect = ParentRect(*this);
  return parentRect ? std::optional<Rect>(parentRect->rect()) : std::nullopt;
}

Rect RectTransform::RectWithin(const std::optional<Rect>& parentArea) const {
  Vector2 parentSize = parentArea ? parentArea->size() : Vector2::zero();
  // In a parent 200 wide, anchors 0.25 and 0.75 with a size delta of 10 give 100 + 10 = 110. The
  // origin is the pivot, so a pivot of 0.5 puts the left edge at -55.
  Vector2 size = Vector2::Scale(parentSize, m_AnchorMax - m_AnchorMin) + m_SizeDelta;
  return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const std::optional<Rect> parentArea = ParentArea();
  Vector2 parentSize = parentArea ? parentArea->size() : Vector2::zero();
  Reshape([&] {
    // RectWithin solved for the delta: a width of 150 with anchors 0.25 and 0.75 in a parent of
    // 200 needs 150 - 100 = 50.
    if (axis == Axis::HORIZONTAL)
      m_SizeDelta.x = size - parentSize.x * (m_AnchorMax.x - m_AnchorMin.x);
    else
      m_SizeDelta.y = size - parentSize.y * (m_AnchorMax.y - m_AnchorMin.y);
  });
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  RefreshWorldPlacement();
  Rect area = rect();
  return {
      TransformPoint({area.xMin(), area.yMin(), 0}), TransformPoint({area.xMin(), area.yMax(), 0}),
      TransformPoint({area.xMax(), area.yMax(), 0}), TransformPoint({area.xMax(), area.yMin(), 0})};
}

Rect RectTransform::ScreenRect() const {
  std::array<Vector3, 4> corners = GetWorldCorners();
  Canvas* canvas = rootCanvas();
  // Corners on a screen canvas are already in pixels; others have to go through the main camera,
  // and without one the result is an empty rectangle.
  if (canvas && canvas->renderMode() == Canvas::RenderMode::SCREEN)
    return Bounds(corners);
  Camera* camera = Camera::main();
  if (!camera)
    return {};
  for (Vector3& corner : corners)
    corner = camera->WorldToScreenPoint(corner);
  return Bounds(corners);
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* outermost = nullptr;
  for (const Transform* t = this; t; t = t->parent()) {
    if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>())
      outermost = canvas;
  }
  return outermost;
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
  // The old chain and the new parent are both brought up to date first, since keeping the world
  // position would otherwise start from stale placements.
  RefreshWorldPlacement();
  if (auto* parentRect = ObjectCast<RectTransform>(parent))
    parentRect->RefreshWorldPlacement();
  Transform::SetParent(parent, worldPositionStays);
  // If the local position was changed to keep the world position, this adopts it as a new anchored
  // position. If not, the old anchored position is applied within the new parent.
  UpdatePlacement();
}

void RectTransform::UpdatePlacement() {
  PlaceTree(ParentArea());
}

void RectTransform::FitTo(const Vector3& position, Vector2 size) {
  const Vector2 centre{0.5f, 0.5f};
  if (!SameBits(std::array{m_AnchorMin, m_AnchorMax, m_Pivot}, {centre, centre, centre})) {
    m_AnchorMin = m_AnchorMax = m_Pivot = centre;
    LayoutChanged();
  }
  // What SetPosition would write; an unchanged screen leaves it as it is.
  const Vector3 local = parent() ? parent()->InverseTransformPoint(position) : position;
  if (!SameBits(local, localPosition()))
    SetLocalPosition(local);
  // With the anchors in one point the delta is the full size. Setting it also adopts the position
  // written above; when the size is unchanged, the next placement does that.
  if (sizeDelta() != size)
    SetSizeDelta(size);
}

Vector2 RectTransform::AnchorReference(const std::optional<Rect>& parentArea) const {
  if (!parentArea)
    return Vector2::zero();
  const Rect& area = *parentArea;
  // The pivot picks a point between the anchors: 0.25 and 0.75 with pivot 0 give 0.25, which in a
  // parent spanning -100 to 100 is -50. Values outside 0..1 carry on past the edges.
  Vector2 anchor{Mathf::LerpUnclamped(m_AnchorMin.x, m_AnchorMax.x, m_Pivot.x),
                 Mathf::LerpUnclamped(m_AnchorMin.y, m_AnchorMax.y, m_Pivot.y)};
  return area.min() + Vector2::Scale(area.size(), anchor);
}

bool RectTransform::MovedThroughTransform() const {
  // Before the first placement there is nothing to compare with, so the anchored fields win over
  // whatever the Transform holds. Depth is ignored.
  return m_PlacedAt && XY(localPosition()) != *m_PlacedAt;
}

void RectTransform::AdoptTransformMove(const std::optional<Rect>& parentArea) {
  if (MovedThroughTransform())
    m_AnchoredPosition = XY(localPosition()) - AnchorReference(parentArea);
}

void RectTransform::PlaceSelf(const std::optional<Rect>& parentArea) {
  Vector2 placed = AnchorReference(parentArea) + m_AnchoredPosition;
  // Depth is no part of the layout and is kept as it was.
  PlaceLocally({placed.x, placed.y, localPosition().z});
  m_PlacedAt = placed;
}

void RectTransform::PlaceTree(const std::optional<Rect>& parentArea) {
  // Placing first would overwrite a direct move and lose it.
  AdoptTransformMove(parentArea);
  PlaceSelf(parentArea);
  PlaceChildren(RectWithin(parentArea));
}

void RectTransform::PlaceChildren(const Rect& area) {
  for (int i = 0; i < childCount(); ++i) {
    // A child with a plain Transform ends the descent; elements below it have no parent area and
    // do not depend on this one.
    if (auto* child = ObjectCast<RectTransform>(GetChild(i)))
      child->PlaceTree(area);
  }
}

void RectTransform::RefreshWorldPlacement() const {
  // Placement is a cache of the anchored fields in the Transform, so refreshing it does
  // not change what this element is.
  auto* self = const_cast<RectTransform*>(this);
  if (Canvas* canvas = rootCanvas()) {
    canvas->FitToScreen();
    // The canvas's last layout placed the whole chain from the same fields, so placing it
    // again would write back what is there.
    if (canvas->layoutIsCurrent() && PlacedByLayoutOf(*this, *canvas))
      return;
  }
  std::vector<RectTransform*> chain;
  // Plain transforms are passed over without ending the climb, because elements above them still
  // affect the world position.
  for (Transform* t = self; t; t = t->parent()) {
    if (auto* element = ObjectCast<RectTransform>(t))
      chain.push_back(element);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const std::optional<Rect> parentArea = (*it)->ParentArea();
    (*it)->AdoptTransformMove(parentArea);
    (*it)->PlaceSelf(parentArea);
  }
}

}  // namespace engine
