/*
 * Gives a particle system a single start colour by editing a copy of its gradient and storing it
 * back, which keeps the gradient's other fields.
 */
#include "packages/custom/extension_methods_particle.h"

namespace CustomPackages {

void ExtensionMethodsParticle::SetColor(engine::ParticleSystem& system,
                                        const engine::Color& color) {
  engine::MinMaxGradient startColor = system.main().startColor;
  startColor.mode = engine::MinMaxGradient::Mode::Color;
  startColor.color = color;
  system.main().startColor = startColor;
}

}  // namespace CustomPackages
