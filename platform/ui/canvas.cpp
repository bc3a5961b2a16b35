/*
 * Fits a root screen canvas to the screen and lays out its tree when something changed. LateUpdate
 * first fits the rectangle, then compares RectTransform's change counter with the value saved
 * after the last layout, and places the tree only if they differ. Nested canvases skip both steps.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/object_cast.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

constexpr Vector2 kDefaultReference{1080.0f, 1920.0f};

}  // namespace

void Canvas::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_RenderMode", m_RenderMode);
  v.Field("m_SortingOrder", m_SortingOrder);
  v.Field("m_ReferenceResolution", m_ReferenceResolution);
  v.Field("m_ScaleMode", m_ScaleMode);
  v.Field("m_MatchWidthOrHeight", m_MatchWidthOrHeight);
}

void Canvas::Awake() {
  const std::string& name = gameObject()->name();
  if (!rectTransform())
    Log::Error("Canvas on \"" + name + "\": needs a RectTransform, found a plain Transform");
  // The field keeps its bad value; scaleFactor swaps in the default each time it is called.
  if (!HasValidReference())
    Log::Error("Canvas on \"" + name +
               "\": m_ReferenceResolution should be two positive numbers; using 1080 x 1920");
  FitToScreen();
}

void Canvas::LateUpdate() {
  FitToScreen();
  // Elements made or moved during the frame get their final places before drawing. A
  // layout of an unchanged tree writes back what is there, so it is skipped.
  if (layoutIsCurrent())
    return;
  RectTransform* own = rectTransform();
  if (!own || !isRootCanvas())
    return;
  own->UpdatePlacement();
  // Read after the placement, so changes counted during that pass do not trigger another layout.
  m_LaidOutAt = RectTransform::layoutChanges();
}

bool Canvas::layoutIsCurrent() const {
  return m_LaidOutAt == RectTransform::layoutChanges();
}

bool Canvas::isRootCanvas() const {
  // Starts at the parent, so the canvas does not find itself.
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<Canvas>())
      return false;
  }
  return true;
}

float Canvas::scaleFactor() const {
  Vector2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  return ScaleFactor(screen, HasValidReference() ? m_ReferenceResolution : kDefaultReference,
                     m_ScaleMode, m_MatchWidthOrHeight);
}

float Canvas::ScaleFactor(Vector2 screen, Vector2 reference, ScaleMode mode, float match) {
  float widthRatio = screen.x / reference.x;
  float heightRatio = screen.y / reference.y;
  if (mode == ScaleMode::FIT)
    return Mathf::Min(widthRatio, heightRatio);
  float t = Mathf::Clamp01(match);
  // Blending logarithms treats halving and doubling as equal steps: ratios 0.5 and 2 at match 0.5
  // give 1, where a plain average would give 1.25.
  return std::exp2(Mathf::LerpUnclamped(std::log2(widthRatio), std::log2(heightRatio), t));
}

RectTransform* Canvas::rectTransform() const {
  return ObjectCast<RectTransform>(transform());
}

void Canvas::FitToScreen() {
  if (m_RenderMode != RenderMode::SCREEN)
    return;
  RectTransform* own = rectTransform();
  if (!own || !isRootCanvas())
    return;
  Vector2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  // A minimised window has no area to lay out in; keep the last layout.
  if (screen.x <= 0 || screen.y <= 0)
    return;
  float scale = scaleFactor();
  own->SetRotation(Quaternion::identity());
  own->SetLocalScale({scale, scale, 1.0f});
  // A 540 x 1200 screen with the default reference and FIT has scale 0.5, so the rectangle is 1080
  // x 2400 units centred at (270, 600).
  own->FitTo({screen.x * 0.5f, screen.y * 0.5f, 0.0f}, screen / scale);
}

bool Canvas::HasValidReference() const {
  return m_ReferenceResolution.x > 0 && m_ReferenceResolution.y > 0;
}

}  // namespace engine
