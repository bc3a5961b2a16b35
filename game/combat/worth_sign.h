#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The badge beside a merged unit's life bar: how many first-level units it is worth ("x8"),
// on its level's colour, so the world says what the upgrade card counts.
class WorthSign : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> m_Label;
  engine::Ref<engine::Image> m_Back;
  // From the second level up; the last one serves any level beyond.
  std::vector<engine::Color> m_LevelColors;

  void Visit(engine::FieldVisitor& v) override;

  // `level` counts from 0, the unmerged unit, which shows no badge.
  void Show(int level);
};

}  // namespace game
