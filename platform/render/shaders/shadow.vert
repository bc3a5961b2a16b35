#version 330 core
// Soft blob shadows: a flat disc on the ground under each caster.
layout(location = 0) in vec2 aCorner;     // -1..1
layout(location = 1) in vec4 iCenter;     // xyz: centre on the ground, w: radius
layout(location = 2) in float iStrength;  // 0..1 darkness at the centre

uniform mat4 uViewProjection;

out vec2 vLocal;
out float vStrength;

void main() {
  vLocal = aCorner;
  vStrength = iStrength;
  vec3 world = iCenter.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iCenter.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
