#pragma once

#include "platform/math/vector3.h"

namespace CustomPackages {

// Receives the presses of a TapController on the same object.
class ITapController {
 public:
  static constexpr const char* c_Name = "ITapController";

  virtual ~ITapController() = default;
  virtual void OnTap(engine::Vector3 pos) = 0;
};

}  // namespace CustomPackages
