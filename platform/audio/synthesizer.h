#pragma once

#include <vector>

#include "platform/audio/sound_recipe.h"

namespace engine {

// Renders a recipe to mono samples in [-1, 1]. Rendering at sampleRate / pitch and playing
// at sampleRate gives the sound `pitch` times higher and shorter, as a resampler would.
// The same recipe and rate always give the same samples (the noise has a fixed seed).
std::vector<float> Synthesize(const SoundRecipe& recipe, float sampleRate);

}  // namespace engine
