#include "game/combat/nearest_unit_finder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/combat/unit.h"
#include "platform/core/transform.h"

namespace game {
namespace {

// Below this many units the plain scan is as quick as any grid.
constexpr std::size_t kFewestBinned = 16;
constexpr double kUnitsPerCell = 2.0;
// Single-precision squared distances are within a few parts in 10^7 of the true ones, and
// cell edges in double precision are off by far less: nothing beyond a bound shrunk by
// these margins can come as near as, or tie with, the best found.
constexpr double kRelativeMargin = 1e-5;
constexpr double kAbsoluteMargin = 1e-30;
constexpr double kEdgeSlack = 1e-9;

bool IsFinite(const engine::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Unit* ScanAll(const std::vector<engine::Ref<Unit>>& units, const engine::Vector3& from) {
  // Squared distances order units as distances do, without a square root per unit.
  Unit* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const engine::Ref<Unit>& unit : units) {
    Unit* candidate = unit.get();
    if (!candidate)
      continue;
    const float distance = (candidate->transform()->position() - from).sqrMagnitude();
    if (!nearest || distance < best) {
      nearest = candidate;
      best = distance;
    }
  }
  return nearest;
}

// The gap from `at` to band `band` of a grid axis, [origin + band·size, its next edge],
// with the band's edges moved towards `at` by `slack`.
double BandGap(double at, double origin, double size, int band, double slack) {
  const double low = origin + band * size;
  const double gap = at < low ? low - at : at - (low + size);
  return gap > slack ? gap - slack : 0.0;
}

// Visits the bands of [0, count) outwards from `start`, downwards first, then upwards. A
// side ends at its first band `far` refuses: gaps only grow from `start` outwards.
template <class GapOf, class Far, class Visit>
void WalkOutwards(int start, int count, const GapOf& gapOf, const Far& far, const Visit& visit) {
  for (int band = start; band >= 0; --band) {
    const double gap = gapOf(band);
    if (far(gap))
      break;
    visit(band, gap);
  }
  for (int band = start + 1; band < count; ++band) {
    const double gap = gapOf(band);
    if (far(gap))
      break;
    visit(band, gap);
  }
}

}  // namespace

void NearestUnitFinder::Best::Consider(Unit* candidate, const engine::Vector3& position,
                                       int candidateOrder, const engine::Vector3& from) {
  const float candidateDistance = (position - from).sqrMagnitude();
  if (!unit || candidateDistance < distance ||
      (candidateDistance == distance && candidateOrder < order)) {
    unit = candidate;
    distance = candidateDistance;
    order = candidateOrder;
  }
}

bool NearestUnitFinder::Best::Beats(double squaredBound) const {
  return unit && squaredBound * (1.0 - kRelativeMargin) > distance + kAbsoluteMargin;
}

Unit* NearestUnitFinder::Nearest(const std::vector<engine::Ref<Unit>>& units,
                                 const engine::Vector3& from) {
  if (!m_Built || m_Moves != engine::Transform::watchedMoves())
    Build(units);
  if (m_ScanAll || !IsFinite(from))
    return ScanAll(units, from);
  Best best;
  for (int order : m_Parented) {
    Unit* unit = units[order].get();
    if (!unit)
      continue;
    const engine::Vector3 position = unit->transform()->position();
    if (!IsFinite(position))
      return ScanAll(units, from);
    best.Consider(unit, position, order, from);
  }
  SearchRows(units, from, best);
  return best.unit;
}

void NearestUnitFinder::Build(const std::vector<engine::Ref<Unit>>& units) {
  m_Built = true;
  m_ScanAll = false;
  m_Parented.clear();
  std::vector<GroundGrid::Point>& placed = m_Placed;
  placed.clear();
  for (int order = 0; order < static_cast<int>(units.size()); ++order) {
    Unit* unit = units[order].get();
    if (!unit)
      continue;
    engine::Transform* own = unit->transform();
    own->Watch();
    if (own->parent()) {
      m_Parented.push_back(order);
      continue;
    }
    placed.push_back({own->position(), order});
    m_ScanAll = m_ScanAll || !IsFinite(placed.back().position);
  }
  m_Moves = engine::Transform::watchedMoves();
  if (m_ScanAll || placed.size() < kFewestBinned) {
    m_ScanAll = true;
    return;
  }

  const GroundGrid::Extent extent = GroundGrid::ExtentOf(placed);
  m_Grid.Build(placed, extent, GroundGrid::CellSizeFor(extent, placed.size(), kUnitsPerCell));
}

void NearestUnitFinder::SearchRows(const std::vector<engine::Ref<Unit>>& units,
                                   const engine::Vector3& from, Best& best) const {
  const double left = m_Grid.left();
  const double bottom = m_Grid.bottom();
  const double cellSize = m_Grid.cellSize();
  const double x = from.x;
  const double z = from.z;
  const double slack =
      kEdgeSlack * (std::fabs(left) + std::fabs(bottom) + std::fabs(x) + std::fabs(z) +
                    m_Grid.columns() * cellSize + m_Grid.rows() * cellSize);
  const auto columnGap = [&](int column) { return BandGap(x, left, cellSize, column, slack); };
  const auto rowGap = [&](int row) { return BandGap(z, bottom, cellSize, row, slack); };
  const Cell centre = m_Grid.CellOf(x, z);
  WalkOutwards(
      centre.row, m_Grid.rows(), rowGap, [&](double along) { return best.Beats(along * along); },
      [&](int row, double along) {
        WalkOutwards(
            centre.column, m_Grid.columns(), columnGap,
            [&](double across) { return best.Beats(across * across + along * along); },
            [&](int column, double) { SearchCell(units, column, row, from, best); });
      });
}

void NearestUnitFinder::SearchCell(const std::vector<engine::Ref<Unit>>& units, int column, int row,
                                   const engine::Vector3& from, Best& best) const {
  for (const GroundGrid::Point& binned : m_Grid.PointsIn(column, row)) {
    if (Unit* unit = units[binned.order].get())
      best.Consider(unit, binned.position, binned.order, from);
  }
}

}  // namespace game
