#pragma once

#include "platform/math/vector3.h"

namespace CustomPackages {

// Receives the drag of a PositionController on the same object.
class IPositionController {
 public:
  static constexpr const char* c_Name = "IPositionController";

  virtual ~IPositionController() = default;
  virtual void OnStartMove(engine::Vector3 pos) = 0;
  virtual void OnMove(engine::Vector3 offset) = 0;
  virtual void OnEndMove(engine::Vector3 pos) = 0;
};

}  // namespace CustomPackages
