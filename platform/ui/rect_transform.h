#pragma once

#include <array>
#include <optional>

#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect.h"

namespace engine {

class Canvas;

// The placement of an interface element: a rectangle anchored to its parent's rectangle.
// The anchors (fractions of the parent rectangle) give a point, or an area when min and
// max differ; the element's pivot sits at m_AnchoredPosition from the pivot-weighted anchor
// point, and its size is the anchor area plus m_SizeDelta. Under a parent without a
// rectangle the anchor point is the parent's origin. The transform's local position is kept
// in step with these fields (its x and y follow them; z stays the data's), so world
// positions, children and Transform::SetParent behave as for any object; a move made
// through the Transform (re-parenting that keeps the world placement, SetPosition) is taken
// over into the anchored position.
//
// Canvases redo their layout only after a change of what it reads, so live elements are
// changed through the setters (or the Transform), never by writing the fields.
class RectTransform final : public Transform {
 public:
  enum class Axis { HORIZONTAL, VERTICAL };

  RectTransform() { CountMovesAsLayoutChanges(); }

  Vector2 m_AnchorMin{0.5f, 0.5f};
  Vector2 m_AnchorMax{0.5f, 0.5f};
  Vector2 m_AnchoredPosition = Vector2::zero();
  Vector2 m_SizeDelta{100.0f, 100.0f};
  Vector2 m_Pivot{0.5f, 0.5f};
  // Draw-only kick (a counter's pulse): the renderer draws this rectangle and everything in
  // it scaled about its centre. Layout, hit tests and the game never read it. Runtime only,
  // not designer data.
  float m_DrawScale = 1.0f;

  void Visit(FieldVisitor& v) override;

  Vector2 anchorMin() const { return m_AnchorMin; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 anchorMax() const { return m_AnchorMax; }
  void SetAnchorMax(Vector2 anchor);
  Vector2 pivot() const { return m_Pivot; }
  void SetPivot(Vector2 pivot);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  Vector2 sizeDelta() const { return m_SizeDelta; }
  void SetSizeDelta(Vector2 size);

  // The element's rectangle in its own local space, relative to its pivot.
  Rect rect() const;
  // Changes m_SizeDelta so that the rectangle gets this size along the axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // World corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The on-screen pixel rectangle, origin bottom-left. Under a screen canvas world units
  // are pixels; under a world canvas the corners are projected through the main camera
  // (an empty rectangle without one).
  Rect ScreenRect() const;

  // The outermost canvas above (or on) this element; null outside any canvas.
  Canvas* rootCanvas() const;

  // Re-parents like Transform::SetParent; the anchored position is recomputed against the
  // new parent so the element stays where it was on screen when worldPositionStays.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  // Rewrites the local positions of this element and its descendants from their anchored
  // positions (after the parent rectangle changed, such as a new screen size).
  void UpdatePlacement();

  // Raised by every change of any element's fields, placement, parent or children that a
  // layout reads; a layout done since is current while it stays the same.
  static std::uint64_t layoutChanges() { return Transform::layoutChanges(); }
  // A screen canvas fitting itself to the screen: centred anchors and pivot at this world
  // position and size. Counted only where something differs.
  void FitTo(const Vector3& position, Vector2 size);

 private:
  // The parent's rectangle; empty under a parent without one.
  std::optional<Rect> ParentArea() const;
  Rect RectWithin(const std::optional<Rect>& parentArea) const;
  // The point of the parent's local space that m_AnchoredPosition is measured from.
  Vector2 AnchorReference(const std::optional<Rect>& parentArea) const;
  bool MovedThroughTransform() const;
  void AdoptTransformMove(const std::optional<Rect>& parentArea);
  void PlaceSelf(const std::optional<Rect>& parentArea);
  // Each rectangle is worked out once on the way down rather than again for every
  // descendant below it.
  void PlaceTree(const std::optional<Rect>& parentArea);
  void PlaceChildren(const Rect& area);

  // Anchors, pivot and size: keeps a move made through the Transform, then re-places.
  template <class Change>
  void Reshape(Change change);
  // Brings the local positions from the root canvas down to this element up to date, so
  // that world positions read through the Transform are current.
  void RefreshWorldPlacement() const;

  // Local x, y last written from the anchored position; empty until first placed.
  std::optional<Vector2> m_PlacedAt;
};

}  // namespace engine
