#pragma once

#include "platform/core/behaviour.h"

namespace CustomPackages {

// Removes its whole object once more than m_Delay seconds of game time have passed.
class SelfDestroy : public engine::Behaviour {
 public:
  float m_Delay = 1;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  float m_Time = 0;
};

}  // namespace CustomPackages
