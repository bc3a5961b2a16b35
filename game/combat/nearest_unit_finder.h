#pragma once

#include <cstdint>
#include <vector>

#include "game/combat/ground_grid.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace game {

class Unit;

// Answers "which unit of this list is nearest to a point" as a scan of the whole list
// would: the smallest squared distance in single precision, ties to the unit listed first.
// The units are binned in a grid of the ground plane; cells are searched nearest first and
// left out once nothing in them can come as near as the best found. The grid is built again
// after any of its units moved (they are watched) or the list changed (the owner says so).
class NearestUnitFinder {
 public:
  // Null when no unit of the list still exists.
  Unit* Nearest(const std::vector<engine::Ref<Unit>>& units, const engine::Vector3& from);
  // The list gained or lost units.
  void Forget() { m_Built = false; }

 private:
  using Cell = GroundGrid::Cell;
  struct Best {
    Unit* unit = nullptr;
    float distance = 0.0f;
    int order = 0;
    void Consider(Unit* candidate, const engine::Vector3& position, int order,
                  const engine::Vector3& from);
    // Whether no unit at a squared ground distance of `squaredBound` or more can come as
    // near as this one, nor tie with it.
    bool Beats(double squaredBound) const;
  };

  void Build(const std::vector<engine::Ref<Unit>>& units);
  // Rows nearest the point first; each row from its cell nearest the point outwards.
  void SearchRows(const std::vector<engine::Ref<Unit>>& units, const engine::Vector3& from,
                  Best& best) const;
  void SearchCell(const std::vector<engine::Ref<Unit>>& units, int column, int row,
                  const engine::Vector3& from, Best& best) const;

  bool m_Built = false;
  bool m_ScanAll = false;  // too few units, or one at no finite place: the plain scan
  std::uint64_t m_Moves = 0;
  GroundGrid m_Grid;                        // the units' places, each with its place in the list
  std::vector<int> m_Parented;              // units under a parent: read at every search
  std::vector<GroundGrid::Point> m_Placed;  // the binned units of the last build, kept for its room
};

}  // namespace game
