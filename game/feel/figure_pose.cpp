/*
 * Computes figure animation from formulas instead of stored clips. Body gives the matrix for the
 * whole figure and Part the one for a named piece, both from a state name and a time t, where 1 is
 * a full cycle or the end of a one-off move. Nothing is kept between calls, so equal arguments
 * give equal poses. Parts are matched by the start of their names, and an unknown state or part
 * stays at rest. Source hands both functions over as a pair.
 */
#include "game/feel/figure_pose.h"

#include <algorithm>
#include <cmath>

#include "game/level/chest.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

namespace game {
namespace {

using engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

constexpr float kTau = 2.0f * Mathf::PI;

// Eases in and out with no speed at either end: 0.25 gives about 0.16 and 0.5 gives 0.5. The clamp
// lets callers pass times before or after their phase.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

Matrix4x4 RotateX(float degrees) {
  return Matrix4x4::Rotate(Quaternion::AngleAxis(degrees, Vector3::right()));
}

}  // namespace

Matrix4x4 FigurePose::Body(std::string_view state, float t) {
  const float wave = std::sin(kTau * t);
  if (state == "Idle") {
    const float breath = 0.035f * wave;
    // The sides move against the height, 1.4% narrower at 3.5% taller, so the body seems to keep
    // its volume.
    return Matrix4x4::Scale({1.0f - breath * 0.4f, 1.0f + breath, 1.0f - breath * 0.4f});
  }
  if (state == "Walk" || state == "Run") {
    const bool run = state == "Run";
    // Two steps per cycle: the body rises on each.
    const float bob = (run ? 0.16f : 0.08f) * std::abs(std::sin(kTau * t));
    const float sway = (run ? 3.0f : 5.0f) * wave;
    const float lean = run ? 10.0f : 3.0f;
    return Matrix4x4::Translate({0, bob, 0}) * Matrix4x4::Rotate(Quaternion::Euler(lean, 0, sway));
  }
  if (state == "Attack") {
    // Wind up (back), strike (forward), recover.
    float lunge;
    // The three phases must meet or the body jumps: -0.12 at 0.35, 0.35 at 0.5, and back to 0 at
    // 1.
    if (t < 0.35f)
      lunge = -0.12f * Smooth(t / 0.35f);
    else if (t < 0.5f)
      lunge = -0.12f + 0.47f * Smooth((t - 0.35f) / 0.15f);
    else
      lunge = 0.35f * (1.0f - Smooth((t - 0.5f) / 0.5f));
    const float pitch = lunge * 30.0f;
    return Matrix4x4::Translate({0, 0, lunge}) * RotateX(pitch);
  }
  if (state == "Die") {
    const float fall = Smooth(t / 0.7f);
    // Shrinking starts at 0.3, while the body is still falling until 0.7, and ends at a quarter of
    // the size at 1.
    const float shrink = 1.0f - 0.75f * Smooth((t - 0.3f) / 0.7f);
    return Matrix4x4::Translate({0, -0.2f * fall, 0}) * RotateX(-85.0f * fall) *
           Matrix4x4::Scale({shrink, shrink, shrink});
  }
  if (state == "Win") {
    // Only the fraction of t counts, so the jump repeats beyond 1. Within a tenth of take-off or
    // landing the body is 0.9 high and 1.1 wide.
    const float phase = t - std::floor(t);
    const float jump = 0.7f * std::sin(Mathf::PI * phase);
    const float squash = phase < 0.1f || phase > 0.9f ? 0.9f : 1.0f;
    return Matrix4x4::Translate({0, jump, 0}) *
           Matrix4x4::Scale({2.0f - squash, squash, 2.0f - squash});
  }
  return Matrix4x4::identity();
}

Matrix4x4 FigurePose::Part(std::string_view name, std::string_view state, float t) {
  const float wave = std::sin(kTau * t);
  if (StartsWith(name, "Leg")) {
    // The longer prefix marks the right side; any other leg counts as left and swings the opposite
    // way.
    const float side = StartsWith(name, "LegR") ? -1.0f : 1.0f;
    float swing = 0;
    if (state == "Walk")
      swing = 32.0f * wave;
    else if (state == "Run")
      swing = 50.0f * wave;
    else if (state == "Win")
      swing = 20.0f * wave;
    return RotateX(side * swing);
  }
  if (StartsWith(name, "Tail")) {
    // The speed is a whole number, so the tail is back at its start when the cycle repeats.
    const float speed = state == "Run" ? 2.0f : 1.0f;
    const float amount = state == "Idle" ? 10.0f : state == "Attack" ? 25.0f : 18.0f;
    return Matrix4x4::Rotate(
        Quaternion::AngleAxis(amount * std::sin(kTau * t * speed), Vector3::up()));
  }
  if (StartsWith(name, "Arm")) {
    const float side = StartsWith(name, "ArmR") ? -1.0f : 1.0f;
    // While walking, the minus sign swings an arm against the leg on its own side. For a win both
    // arms move together, between -170 and -130 degrees.
    float swing = 0;
    if (state == "Walk" || state == "Run")
      swing = (state == "Run" ? 40.0f : 25.0f) * wave * -side;
    else if (state == "Win")
      swing = -150.0f + 20.0f * wave;
    return RotateX(swing);
  }
  if (StartsWith(name, "Bow") && state == "Attack") {
    // Drawn back until the release at 60 %, then a snap forward that settles.
    const float draw = t < 0.6f ? Smooth(t / 0.6f) : 1.0f - Smooth((t - 0.6f) / 0.15f);
    return Matrix4x4::Translate({0, 0, -0.18f * draw}) * RotateX(-12.0f * draw);
  }
  if (StartsWith(name, "Head")) {
    // Half a sine wave, so the nod starts and ends at rest and peaks in the middle of the attack.
    if (state == "Attack")
      return RotateX(15.0f * std::sin(Mathf::PI * std::clamp(t, 0.0f, 1.0f)));
    if (state == "Idle")
      return RotateX(4.0f * wave);
  }
  if (StartsWith(name, "Lid")) {
    // The hinge is the lid's back lower edge (+z), the front lifts.
    float open = 0;
    if (state == Chest::c_OpenState)
      open = 105.0f * Smooth(t);
    if (open == 0)
      return Matrix4x4::identity();
    const Vector3 hinge{0, -0.15f, 0.55f};
    // Read from right to left: the hinge is moved to the origin, the lid is turned there, and the
    // hinge is moved back. A plain rotation would swing the lid about its own origin.
    return Matrix4x4::Translate(hinge) * RotateX(open) * Matrix4x4::Translate(hinge * -1.0f);
  }
  return Matrix4x4::identity();
}

engine::PoseSource FigurePose::Source() {
  return {&FigurePose::Body, &FigurePose::Part};
}

}  // namespace game
