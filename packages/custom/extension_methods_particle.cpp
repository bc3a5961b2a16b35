#include "packages/custom/extension_methods_particle.h"

namespace CustomPackages {

void ExtensionMethodsParticle::SetColor(engine::ParticleSystem& _System,
                                        const engine::Color& _Color) {
  engine::MinMaxGradient startColor = _System.main().startColor;
  startColor.mode = engine::MinMaxGradient::Mode::Color;
  startColor.color = _Color;
  _System.main().startColor = startColor;
}

}  // namespace CustomPackages
