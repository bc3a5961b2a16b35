#include "game/combat/neighbour_finder.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <utility>

#include "game/combat/unit.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {
namespace {

// Below this many units a search is no quicker than the whole list.
constexpr std::size_t kFewestBinned = 16;
// Single-precision distances and sums of widths are within a few parts in 10^7 of the true
// ones: widening the search by this much keeps every unit that could count.
constexpr double kRelativeMargin = 1e-5;
// At most four cells a unit: a spread-out list gets wider cells rather than a grid of
// mostly empty ones.
constexpr double kUnitsPerCell = 0.25;

bool IsFinite(const engine::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Where the unit stands and how wide its body is come from its own node alone.
bool IsBinnable(const Unit& unit) {
  const engine::GameObject* own = unit.gameObject();
  return !unit.transform()->parent() && unit.m_Collider && unit.m_Collider->gameObject() == own &&
         (!unit.m_Rigidbody || unit.m_Rigidbody->gameObject() == own);
}

// A unit that is not binned, read as it is now.
NeighbourFinder::Neighbour Current(Unit* unit) {
  return {unit, unit->GetPosition(), unit->m_Collider ? unit->m_Collider->worldRadius() : 0.0f};
}

}  // namespace

std::span<const NeighbourFinder::Neighbour> NeighbourFinder::Near(
    const std::vector<engine::Ref<Unit>>& units, const engine::Vector3& from, float radius,
    float gap) {
  if (!m_Built || m_Moves != engine::Transform::watchedMoves())
    Build(units);
  // Rounding errors of the sums are relative to the widths summed, whatever their signs.
  const double widths = static_cast<double>(radius) + gap + m_LargestRadius;
  const double bound =
      widths + kRelativeMargin * (std::fabs(radius) + std::fabs(gap) + m_LargestRadius);
  if (m_ScanAll || !IsFinite(from) || !std::isfinite(bound))
    return Everyone(units);
  // Units are marked by their place in the list and read back word by word, so the answer
  // comes out in list order without sorting.
  std::size_t firstWord = m_Marks.size();
  std::size_t lastWord = 0;
  const auto mark = [&](int order) {
    const std::size_t word = static_cast<std::size_t>(order) / 64;
    m_Marks[word] |= std::uint64_t{1} << (order % 64);
    firstWord = std::min(firstWord, word);
    lastWord = std::max(lastWord, word);
  };
  for (int order : m_Unbinned)
    mark(order);
  if (bound >= 0.0) {
    const GroundGrid::Cell low = m_Grid.CellOf(from.x - bound, from.z - bound);
    const GroundGrid::Cell high = m_Grid.CellOf(from.x + bound, from.z + bound);
    for (int row = low.row; row <= high.row; ++row) {
      for (int column = low.column; column <= high.column; ++column) {
        for (const GroundGrid::Point& point : m_Grid.PointsIn(column, row))
          mark(point.order);
      }
    }
  }
  m_Found.clear();
  for (std::size_t word = firstWord; word <= lastWord && word < m_Marks.size(); ++word) {
    for (std::uint64_t bits = std::exchange(m_Marks[word], 0); bits != 0; bits &= bits - 1) {
      const std::size_t order = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      if (Unit* unit = units[order].get())
        m_Found.push_back(m_Binned[order].unit == unit ? m_Binned[order] : Current(unit));
    }
  }
  return m_Found;
}

std::span<const NeighbourFinder::Neighbour> NeighbourFinder::Everyone(
    const std::vector<engine::Ref<Unit>>& units) {
  m_Found.clear();
  for (const engine::Ref<Unit>& unit : units) {
    if (unit)
      m_Found.push_back(Current(unit.get()));
  }
  return m_Found;
}

void NeighbourFinder::Build(const std::vector<engine::Ref<Unit>>& units) {
  m_Built = true;
  m_Unbinned.clear();
  m_Marks.assign((units.size() + 63) / 64, 0);
  m_Binned.assign(units.size(), {});
  m_LargestRadius = 0.0f;
  std::vector<GroundGrid::Point>& placed = m_Placed;
  placed.clear();
  for (int order = 0; order < static_cast<int>(units.size()); ++order) {
    Unit* unit = units[order].get();
    if (!unit)
      continue;
    unit->transform()->Watch();
    const engine::Vector3 position = unit->GetPosition();
    const bool binnable = IsBinnable(*unit) && IsFinite(position);
    const float radius = binnable ? unit->m_Collider->worldRadius() : 0.0f;
    if (!binnable || !(radius >= 0.0f && radius <= FLT_MAX)) {
      m_Unbinned.push_back(order);
      continue;
    }
    placed.push_back({position, order});
    m_Binned[order] = {unit, position, radius};
    m_LargestRadius = std::max(m_LargestRadius, radius);
  }
  m_Moves = engine::Transform::watchedMoves();
  m_ScanAll = placed.size() < kFewestBinned;
  if (m_ScanAll)
    return;
  const GroundGrid::Extent extent = GroundGrid::ExtentOf(placed);
  // Two of the widest bodies side by side: a search looks at the cells round its own.
  const double reachOfLargest = 2.0 * m_LargestRadius;
  m_Grid.Build(placed, extent,
               GroundGrid::CellSizeFor(extent, placed.size(), kUnitsPerCell, reachOfLargest));
}

}  // namespace game
