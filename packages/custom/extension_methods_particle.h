#pragma once

#include "platform/fx/particle_system.h"
#include "platform/math/color.h"

namespace CustomPackages {

struct ExtensionMethodsParticle {
  // Replaces whatever start colour the system had (gradient, two colours) with one colour.
  static void SetColor(engine::ParticleSystem& system, const engine::Color& color);
};

}  // namespace CustomPackages
