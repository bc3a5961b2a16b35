#pragma once

#include <random>

namespace game {

// A small, quickly fading shake of the view. It moves only the camera's draw offset, so the
// camera rig, the projection of taps and everything that plays keep their own motion.
class CameraShake {
 public:
  static constexpr float kSeconds = 0.35f;
  static constexpr float kStrength = 0.25f;  // world units at the start

  void Kick();
  // Moves the shake on and shows it on the main camera, looked up only while it shakes.
  void Advance(float seconds);

 private:
  float m_Left = 0;  // fraction of the shake still to come
  // A generator of its own: a shake never moves the game's shared random sequence.
  std::minstd_rand m_Random{7u};
};

}  // namespace game
