#pragma once

#include <vector>

namespace engine {

// The world is drawn at a share of the game view's width and height, then scaled up to it;
// the interface is always drawn at full size. Software rasterisers and cheap phone GPUs are
// bound by the pixels they fill, so a smaller world buys frame time where nothing else does.
constexpr int kLowestWorldScalePercent = 50;
constexpr int kFullWorldScalePercent = 100;

// Picks the world scale from how long frames take against the frame the game aims at: lower
// when frames run late, higher again once the larger picture is sure to fit. It judges the
// median of a run of frames, so a lone slow frame (a level being built) changes nothing. A
// frame's time is taken to be all filling, so the time goes with the square of the scale: a
// lowering then may fall short (another follows), a raise never overshoots. Where a lowering
// does not pay, even at the lowest scale (frames bound by triangles or by the game's own
// work, not by pixels), the scale goes back and stays at least there: a worse picture for
// nothing helps nobody.
class AutomaticWorldScale {
 public:
  static constexpr int kFramesJudged = 30;
  static constexpr int kStepPercent = 5;
  // Late: the median frame takes longer than this share of the budget. Sitting exactly on the
  // budget is what a display that waits for its refresh shows when all is well.
  static constexpr float kLateShare = 1.1f;
  // A lower scale is chosen to fill this share of the budget, leaving room for the frames
  // that vary; a higher one only where it would fill no more than the second share.
  static constexpr float kAimShare = 0.7f;
  static constexpr float kRoomShare = 0.85f;
  // A lowering is kept only where it shortens the median frame below this share of the
  // median before it.
  static constexpr float kPayingShare = 0.95f;

  AutomaticWorldScale() { m_Frames.reserve(kFramesJudged); }

  // The time one drawn frame took, from its start to the start of the next, less deliberate
  // waits, and the seconds a frame may take (1/60 for 60 frames a second). Frames judged at
  // one scale never count toward another.
  void AddFrame(float seconds, float frameBudget);
  int percent() const { return m_Percent; }

 private:
  int m_Percent = kFullWorldScalePercent;
  int m_Lowest = kLowestWorldScalePercent;  // raised where going lower did not pay
  int m_LoweredFrom = 0;                    // the scale before a lowering not yet judged
  float m_MedianBefore = 0;                 // the median frame at that scale
  std::vector<float> m_Frames;
};

}  // namespace engine
