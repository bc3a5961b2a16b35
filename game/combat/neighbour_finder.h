#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/combat/ground_grid.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace game {

class Unit;

// Answers "which units of this list may come within a gap of a body at this point" without
// walking the whole list: every unit whose ground distance from the point is below the body's
// radius plus its own collider's world radius plus the gap (as single precision sums it) is
// among the answer. The answer keeps list order, so that sums over it come out as sums over
// the whole list would. The units are binned in a grid of cells about two bodies wide, built
// again after any of them moved or changed scale (they are watched) or the list changed (the
// owner says so).
class NeighbourFinder {
 public:
  // A unit of the answer with its place and its collider's world radius (0 without one),
  // both as they are now: the crowding step reads them from here.
  struct Neighbour {
    Unit* unit = nullptr;
    engine::Vector3 position;
    float radius = 0.0f;
  };

  // Valid until the next search.
  std::span<const Neighbour> Near(const std::vector<engine::Ref<Unit>>& units,
                                  const engine::Vector3& from, float radius, float gap);
  // The list gained or lost units.
  void Forget() { m_Built = false; }

 private:
  void Build(const std::vector<engine::Ref<Unit>>& units);
  std::span<const Neighbour> Everyone(const std::vector<engine::Ref<Unit>>& units);

  bool m_Built = false;
  bool m_ScanAll = false;  // too few units to bin
  std::uint64_t m_Moves = 0;
  GroundGrid m_Grid;
  float m_LargestRadius = 0.0f;  // of the binned units
  // Units in every answer: under a parent, their body or shape on another node, at no finite
  // place or of no finite, non-negative radius.
  std::vector<int> m_Unbinned;
  std::vector<std::uint64_t> m_Marks;  // a bit for each place in the list, clear between searches
  // By place in the list: binned units as they were at the build, which holds until one of
  // them moves or changes scale; others are read at each search.
  std::vector<Neighbour> m_Binned;
  std::vector<Neighbour> m_Found;
  std::vector<GroundGrid::Point> m_Placed;  // the binned units of the last build, kept for its room
};

}  // namespace game
