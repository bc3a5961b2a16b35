#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace game {

// One picture of a bonus reel, with a glow that lights and turns once the reel stops.
class BonusItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> m_Icon;
  engine::Ref<engine::Text> m_Desc;
  engine::Ref<engine::GameObject> m_Sunshaft;
  float m_SunshaftRotSpeed = 0;
  bool m_HasSunshaft = false;

  void Visit(engine::FieldVisitor& v) override;
  void Update() override;

  void Init(engine::Sprite* icon, const std::string& desc);
  void ActivateSunshaft();
};

}  // namespace game
