#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

namespace CustomPackages {

// A fixed set of formation slots in this object's local space. The layout is made ahead of
// play (Generate) and stored with the component; while the game runs only the busy flags
// change.
class PointGenerator : public engine::Behaviour {
 public:
  std::vector<engine::Vector3> m_Points;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;

  // Appends the shape's points to those already there.
  virtual void Generate() = 0;
  void GeneratePoint(const engine::Vector3& position);
  void Clear();

  void FreeAllPoints();
  // Both throw std::out_of_range for a slot that does not exist, changing nothing.
  void LockPoint(int index);
  void FreePoint(int index);
  bool IsPointBusy(int index) const;
  int GetFreePointCount() const;
  // A free slot picked at random (one draw of the shared generator), locked. Throws
  // std::out_of_range when every slot is busy.
  engine::Vector3 GetRandomFreePoint();
  // The lowest free slot, locked; -1 with the zero point when every slot is busy.
  int GetNextFreePoint(engine::Vector3& point);

 protected:
  // Rings of a circle sector, the first at `firstRadius`, while the radius is below
  // `maxRadius`; shared by the circle and the donut.
  void GenerateSectorRings(float firstRadius, float maxRadius, float pointOffset, float lineOffset,
                           float halfAngle, float angleDirection);

 private:
  void CheckIndex(int index) const;

  std::vector<bool> m_Busy;
};

}  // namespace CustomPackages
