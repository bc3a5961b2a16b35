#pragma once

#include <array>
#include <cstdint>

#include "platform/assets/field_visitor.h"
#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"

namespace engine {

class RectTransform;

// Root of an interface tree. A SCREEN canvas lays its elements out for a portrait
// reference screen (1080 x 1920 by default) and scales them to the real one; its own
// rectangle is driven: centred on the screen, scaled by scaleFactor(), and as large as the
// screen in reference units, so world units under it are screen pixels. A WORLD canvas
// (life bars above units) leaves its rectangle to the data: its elements live in world
// units and take no pointer hits. Screen canvases with a higher m_SortingOrder are drawn,
// and hit, above lower ones; equal orders keep scene creation order.
class Canvas final : public Behaviour {
 public:
  enum class RenderMode { SCREEN, WORLD };
  // FIT: the smaller of the width and height ratios (the whole reference layout stays on
  // screen). MATCH: the ratios blended logarithmically, 0 = width only, 1 = height only.
  enum class ScaleMode { FIT, MATCH };

  RenderMode m_RenderMode = RenderMode::SCREEN;
  int m_SortingOrder = 0;
  Vector2 m_ReferenceResolution{1080.0f, 1920.0f};
  ScaleMode m_ScaleMode = ScaleMode::FIT;
  float m_MatchWidthOrHeight = 0.0f;

  void Visit(FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;

  RenderMode renderMode() const { return m_RenderMode; }
  int sortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }
  // Nested canvases only group; the outermost one places and sorts.
  bool isRootCanvas() const;
  // Whether nothing a layout reads changed since this canvas last laid out its tree.
  bool layoutIsCurrent() const;
  // Reference units to screen pixels for the current Screen size.
  float scaleFactor() const;
  // Scale rule on its own, for any screen and reference size.
  static float ScaleFactor(Vector2 screen, Vector2 reference, ScaleMode mode, float match);

  RectTransform* rectTransform() const;
  // A root screen canvas: fits its rectangle to the current screen; its elements are
  // re-placed only when its size changed. The event system calls it before hit tests.
  void FitToScreen();

 private:
  bool HasValidReference() const;

  // RectTransform::layoutChanges() when this canvas last laid out its tree.
  std::uint64_t m_LaidOutAt = 0;
};

template <>
struct EnumNames<Canvas::RenderMode> {
  static constexpr std::array names{"SCREEN", "WORLD"};
};
template <>
struct EnumNames<Canvas::ScaleMode> {
  static constexpr std::array names{"FIT", "MATCH"};
};

}  // namespace engine
