#pragma once

#include "platform/fx/min_max_gradient.h"

namespace engine {

// The settings every particle starts with, and the system's own clock.
struct MainModule {
  MinMaxGradient startColor;
  float startSize = 1.0f;
  float startLifetime = 5.0f;  // seconds
  float startSpeed = 5.0f;     // units per second, along the emitter's forward axis
  float duration = 5.0f;       // seconds of one emission cycle
  bool loop = true;
  bool playOnAwake = true;
  int maxParticles = 1000;  // emissions beyond it are dropped
};

// Where particles head: within a cone of this half-angle (degrees) about the emitter's
// forward axis; 0 sends every particle straight along it.
struct ShapeModule {
  float angle = 0.0f;
};

// Continuous emission while playing.
struct EmissionModule {
  float rateOverTime = 10.0f;  // particles per second
};

}  // namespace engine
