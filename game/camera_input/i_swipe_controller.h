#pragma once

namespace CustomPackages {

// Receives the horizontal drag of a SwipeController on the same object.
class ISwipeController {
 public:
  static constexpr const char* c_Name = "ISwipeController";

  virtual ~ISwipeController() = default;
  virtual void OnStartMove(float pos) = 0;
  virtual void OnMove(float offset) = 0;
  virtual void OnEndMove(float pos) = 0;
};

}  // namespace CustomPackages
