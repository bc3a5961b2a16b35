/*
 * Wears a shake down from 1 to 0 over kSeconds of Advance calls; another Kick starts it again in
 * full.
 */
#include "game/feel/camera_shake.h"

#include <algorithm>

#include "platform/camera/camera.h"

namespace game {

void CameraShake::Kick() {
  m_Left = 1;
}

void CameraShake::Advance(float seconds) {
  if (m_Left <= 0)
    return;
  m_Left = std::max(0.0f, m_Left - seconds / kSeconds);
  engine::Camera* camera = engine::Camera::main();
  if (!camera)
    return;
  std::uniform_real_distribution<float> side(-1, 1);
  // Squaring fades it quickly: at half time the strength is 0.0625, and the last step gives zero.
  const float strength = kStrength * m_Left * m_Left;
  camera->m_DrawOffset = {side(m_Random) * strength, side(m_Random) * strength, 0};
}

}  // namespace game
