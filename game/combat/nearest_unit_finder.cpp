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

// How far `value` lies outside [low, high].
double Gap(double value, double low, double high) {
  return std::max({0.0, low - value, value - high});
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
  const Cell centre = m_Grid.CellOf(from.x, from.z);
  for (int ring = 0;; ++ring) {
    SearchRing(units, centre, ring, from, best);
    const double beyond = SquaredDistanceBeyond(centre, ring, from);
    if (beyond < 0.0)
      break;
    if (best.unit && beyond * (1.0 - kRelativeMargin) > best.distance + kAbsoluteMargin)
      break;
  }
  return best.unit;
}

void NearestUnitFinder::Build(const std::vector<engine::Ref<Unit>>& units) {
  m_Built = true;
  m_ScanAll = false;
  m_Parented.clear();
  std::vector<GroundGrid::Point> placed;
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

void NearestUnitFinder::SearchRing(const std::vector<engine::Ref<Unit>>& units, Cell centre,
                                   int ring, const engine::Vector3& from, Best& best) const {
  const int columns = m_Grid.columns();
  const int rows = m_Grid.rows();
  const int firstColumn = std::max(0, centre.column - ring);
  const int lastColumn = std::min(columns - 1, centre.column + ring);
  // The ring's bottom and top rows whole, then its left and right columns between them.
  for (const int row : {centre.row - ring, centre.row + ring}) {
    if (row >= 0 && row < rows) {
      for (int column = firstColumn; column <= lastColumn; ++column)
        SearchCell(units, column, row, from, best);
    }
    if (ring == 0)
      return;
  }
  const int firstRow = std::max(0, centre.row - ring + 1);
  const int lastRow = std::min(rows - 1, centre.row + ring - 1);
  for (const int column : {centre.column - ring, centre.column + ring}) {
    if (column < 0 || column >= columns)
      continue;
    for (int row = firstRow; row <= lastRow; ++row)
      SearchCell(units, column, row, from, best);
  }
}

void NearestUnitFinder::SearchCell(const std::vector<engine::Ref<Unit>>& units, int column, int row,
                                   const engine::Vector3& from, Best& best) const {
  for (const GroundGrid::Point& binned : m_Grid.PointsIn(column, row)) {
    if (Unit* unit = units[binned.order].get())
      best.Consider(unit, binned.position, binned.order, from);
  }
}

double NearestUnitFinder::SquaredDistanceBeyond(Cell centre, int ring,
                                                const engine::Vector3& from) const {
  const int columns = m_Grid.columns();
  const int rows = m_Grid.rows();
  const double left = m_Grid.left();
  const double bottom = m_Grid.bottom();
  const double cellSize = m_Grid.cellSize();
  const int firstColumn = std::max(0, centre.column - ring);
  const int lastColumn = std::min(columns - 1, centre.column + ring);
  const int firstRow = std::max(0, centre.row - ring);
  const int lastRow = std::min(rows - 1, centre.row + ring);
  const double right = left + columns * cellSize;
  const double top = bottom + rows * cellSize;
  const double x = from.x;
  const double z = from.z;
  const double slack = kEdgeSlack * (std::fabs(left) + std::fabs(bottom) + std::fabs(x) +
                                     std::fabs(z) + (right - left) + (top - bottom));
  // The squared distance to a box of the grid, its edges moved towards the point.
  const auto toBox = [&](double boxLeft, double boxRight, double boxBottom, double boxTop) {
    const double across = std::max(0.0, Gap(x, boxLeft, boxRight) - slack);
    const double along = std::max(0.0, Gap(z, boxBottom, boxTop) - slack);
    return across * across + along * along;
  };
  double nearest = std::numeric_limits<double>::infinity();
  if (firstColumn > 0)
    nearest = std::min(nearest, toBox(left, left + firstColumn * cellSize, bottom, top));
  if (lastColumn < columns - 1)
    nearest = std::min(nearest, toBox(left + (lastColumn + 1) * cellSize, right, bottom, top));
  if (firstRow > 0)
    nearest = std::min(nearest, toBox(left, right, bottom, bottom + firstRow * cellSize));
  if (lastRow < rows - 1)
    nearest = std::min(nearest, toBox(left, right, bottom + (lastRow + 1) * cellSize, top));
  return std::isinf(nearest) ? -1.0 : nearest;
}

}  // namespace game
