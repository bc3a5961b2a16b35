#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
}

namespace game {

// The floating bar above a unit; its fill shows the fraction of life left.
class LifeBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> m_FillBar;

  void Visit(engine::FieldVisitor& v) override;

  void SetLifePercent(float percent);
};

}  // namespace game
