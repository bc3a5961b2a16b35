#pragma once

namespace engine {

// When a change to the preferences must reach the file.
enum class Commit {
  // Before the call returns: a purchase, a level, whatever a player would miss after a crash.
  Now,
  // With the frame's other changes, in one transaction: a crash loses at most this frame's.
  AtFrameEnd,
};

}  // namespace engine
