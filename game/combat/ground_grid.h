#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/math/vector3.h"

namespace game {

// Points of the ground plane (x, z) binned in square cells over their bounding box; each
// cell keeps its points in the order they were given.
class GroundGrid {
 public:
  struct Point {
    engine::Vector3 position;
    int order = 0;  // the caller's own index
  };
  struct Cell {
    int column = 0;
    int row = 0;
  };
  struct Extent {
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;
  };

  // The bounding box of finite points; empty `points` give an empty box at the origin.
  static Extent ExtentOf(const std::vector<Point>& points);
  // Square cells holding about `pointsPerCell` of `count` points spread over `extent`: at
  // least one cell a point along a line of them, and never narrower than `narrowest`.
  static double CellSizeFor(const Extent& extent, std::size_t count, double pointsPerCell,
                            double narrowest = 0.0);
  // Bins `points`, all inside `extent`, in cells of `cellSize` (> 0).
  void Build(const std::vector<Point>& points, const Extent& extent, double cellSize);

  // The cell of a point, clamped to the grid: a point far off it stays a defined index.
  // Searches call these for every cell they look at, hence here to be inlined.
  Cell CellOf(double x, double z) const {
    return {IndexOf(x - m_Left, m_Columns), IndexOf(z - m_Bottom, m_Rows)};
  }
  std::span<const Point> PointsIn(int column, int row) const {
    const int cell = row * m_Columns + column;
    return {m_Points.data() + m_CellStart[cell], m_Points.data() + m_CellStart[cell + 1]};
  }

  double left() const { return m_Left; }
  double bottom() const { return m_Bottom; }
  double cellSize() const { return m_CellSize; }
  int columns() const { return m_Columns; }
  int rows() const { return m_Rows; }

 private:
  // Clamped before the conversion, so that no double out of int's range is converted.
  int IndexOf(double offset, int count) const {
    const double cell = std::floor(offset / m_CellSize);
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(count - 1)));
  }

  std::vector<Point> m_Points;   // cell by cell, row-major
  std::vector<int> m_CellStart;  // where each cell's points start in m_Points
  // A build's scratch, kept for its room: each point's cell, each cell's next free place.
  std::vector<int> m_CellOf;
  std::vector<int> m_Next;
  double m_Left = 0.0;
  double m_Bottom = 0.0;
  double m_CellSize = 1.0;
  int m_Columns = 1;
  int m_Rows = 1;
};

}  // namespace game
