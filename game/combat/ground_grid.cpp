/*
 * Bins ground points with a counting sort, so that one flat array serves all cells. Callers pass
 * the box from ExtentOf and a cell size, such as CellSizeFor's, to Build. Build can run again on
 * the same grid and reuses its vectors.
 */
#include "game/combat/ground_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

GroundGrid::Extent GroundGrid::ExtentOf(const std::vector<Point>& points) {
  if (points.empty())
    return {};
  Extent extent{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const Point& point : points) {
    extent.left = std::min<double>(extent.left, point.position.x);
    extent.right = std::max<double>(extent.right, point.position.x);
    extent.bottom = std::min<double>(extent.bottom, point.position.z);
    extent.top = std::max<double>(extent.top, point.position.z);
  }
  return extent;
}

double GroundGrid::CellSizeFor(const Extent& extent, std::size_t count, double pointsPerCell,
                               double narrowest) {
  const double width = extent.right - extent.left;
  const double height = extent.top - extent.bottom;
  const double points = static_cast<double>(count);
  // For 50 points over 20 by 10 at 2 a cell the area term gives sqrt(8), about 2.83. Points on a
  // line have no area, so width or height over the count takes over; the smallest positive double
  // keeps the size above zero when all points coincide.
  return std::max({narrowest, std::sqrt(width * height * pointsPerCell / points), width / points,
                   height / points, std::numeric_limits<double>::min()});
}

void GroundGrid::Build(const std::vector<Point>& points, const Extent& extent, double cellSize) {
  m_Left = extent.left;
  m_Bottom = extent.bottom;
  m_CellSize = cellSize;
  // The extra column holds points on the right edge: width 10 with cells of 5 needs column 2.
  m_Columns = static_cast<int>((extent.right - extent.left) / cellSize) + 1;
  m_Rows = static_cast<int>((extent.top - extent.bottom) / cellSize) + 1;

  m_CellStart.assign(static_cast<std::size_t>(m_Columns) * m_Rows + 1, 0);
  std::vector<int>& cellOf = m_CellOf;
  cellOf.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Cell cell = CellOf(points[i].position.x, points[i].position.z);
    cellOf[i] = cell.row * m_Columns + cell.column;
    // Counted one place ahead, so the running sum yields starts: counts 2, 0, 1 become 0, 2, 2, 3.
    ++m_CellStart[cellOf[i] + 1];
  }
  for (std::size_t cell = 1; cell < m_CellStart.size(); ++cell)
    m_CellStart[cell] += m_CellStart[cell - 1];
  m_Points.resize(points.size());
  std::vector<int>& next = m_Next;
  next.assign(m_CellStart.begin(), m_CellStart.end() - 1);
  for (std::size_t i = 0; i < points.size(); ++i)
    m_Points[next[cellOf[i]]++] = points[i];
}

}  // namespace game
