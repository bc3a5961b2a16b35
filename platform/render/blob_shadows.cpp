/*
 * Turns world bounds into a disc on the ground, centred under the middle of the box, sized from
 * its extent and dimmed by its lift. Props must first pass limits on size and lift, figures only a
 * minimum height.
 */
#include "platform/render/blob_shadows.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kGroundLift = 0.03f;  // just above the ground, below anything on it
constexpr float kStrength = 0.42f;
constexpr float kRadiusMargin = 0.1f;
constexpr float kPropRadiusPerExtent = 0.62f;
constexpr float kFigureRadiusPerExtent = 0.55f;
constexpr float kFigureMinHeight = 0.05f;
// A jumping figure's shadow fades with its lift, never below a fifth of its strength.
constexpr float kFigureFadeLift = 2.0f;
constexpr float kFigureMinStrength = 0.2f;

BlobShadow Under(const WorldBounds& bounds, float radius, float strength) {
  return {{(bounds.min.x + bounds.max.x) * 0.5f, kGroundLift, (bounds.min.z + bounds.max.z) * 0.5f,
           radius},
          strength};
}

}  // namespace

std::optional<BlobShadow> PropShadow(const WorldBounds& bounds) {
  const float extent = bounds.extent();
  // The negated form also rejects NaN bounds, since these comparisons are false for NaN.
  if (!(bounds.height() > PropShadowRule::kMinHeight && extent > PropShadowRule::kMinExtent &&
        extent < PropShadowRule::kMaxExtent && bounds.min.y < PropShadowRule::kMaxLift))
    return std::nullopt;
  // Bounds sunk below the ground count as lift 0, so the strength stays at most 0.42; a lift of
  // 1.75 halves it to 0.21.
  const float lift = std::max(bounds.min.y, 0.0f);
  return Under(bounds, extent * kPropRadiusPerExtent + kRadiusMargin,
               kStrength * (1.0f - lift / PropShadowRule::kMaxLift));
}

std::optional<BlobShadow> FigureShadow(const WorldBounds& bounds) {
  if (bounds.height() < kFigureMinHeight)
    return std::nullopt;
  const float lift = std::max(bounds.min.y, 0.0f);
  // At lift 1 the factor is 0.5; from 1.6 upward it stays at 0.2, a strength of 0.084.
  return Under(bounds, bounds.extent() * kFigureRadiusPerExtent + kRadiusMargin,
               kStrength * std::max(kFigureMinStrength, 1.0f - lift / kFigureFadeLift));
}

}  // namespace engine
